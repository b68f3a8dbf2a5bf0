/*
 * Builds the payroll's shared datasets and offers a few services on top of them. The constructor
 * pairs a dataset with a data source for each query, then adds field rules, indexes and master
 * links, and ends by attaching the error dialog and the record rules, which need the finished
 * pointers. The queries carry named parameters (:WEMP, :WMES and the like), filled either by a
 * master link declared here or by the code that opens the dataset. The remaining methods work on
 * the same datasets and connections: they compute the next code of a table, find a month's name,
 * and close everything before disconnecting.
 */
#include "Dados.h"
#include "RecibosFerias.h"

#include "Regras.h"
#include "SenhaUsuario.h"
#include "TabParRegras.h"

#include "platform/dataset/Manutencao.h"

#include <QRegularExpression>

namespace zuzaz {

// Starts null and is not set by the constructor, so creating a module does not by itself make it
// the shared one. The destructor resets it, which lets other code test it for null once the module
// is gone.
TDMDados *DMDados = nullptr;

namespace {

// Table and column names that reach SQL as text must be plain identifiers.
bool isIdentifier(const QString &name)
{
    // Compiled once, on the first call, and reused afterwards. The anchors make the pattern cover
    // the name from its start to its end instead of finding a good piece inside it:
    // "FUNCIONARIOS_SAL" passes, while "1ABC" (leading digit), "SETORES S" (blank), "A;B" and an
    // empty name fail. Accented letters fail too, as only A-Z and a-z are listed.
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
    return re.match(name).hasMatch();
}

} // namespace

// The employee's vacation receipts in one company, oldest first by INIG01. CDS_Ferias takes its
// query from here, so a change to the text changes that dataset as well. The parameters are called
// WMAT and WEMPRESA, not WEMP as in many of the other queries, and code that fills them by name
// must follow that.
QString SqlRecibosFeriasFuncionario()
{
    return QStringLiteral("SELECT * FROM RECFER WHERE MATFUN= :WMAT and recfer.empresa= :WEMPRESA ORDER BY INIG01");
}

// The order of the blocks matters where one dataset refers to another, because the pointer is
// passed as it stands at that moment: CDS_TabRde comes before the lookup of CDS_RdeMes, CDS_FolMes
// before CDS_RdePrev, CDS_Ferias before CDS_RdeFer, and CDS_Funcionarios before CDS_RatSet. Moving
// a detail above its master would hand over a pointer not yet assigned. Likewise, field settings
// on a dataset must follow the set call that assigns it.
TDMDados::TDMDados(QObject *parent)
    : DataModule(QStringLiteral("DMDados"), parent)
{
    using M = UpdateMode;
    // Takes both member pointers by reference, so the assignment reaches the module's own members;
    // by value it would only fill local copies. The dataset and the source come from the same
    // Chain, which keeps the pair matched.
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };

    set(CDS_Funcionarios, DS_Funcionarios,
        chain(QStringLiteral("Funcionarios"), TOLV, QStringLiteral("SELECT * FROM FUNCIONARIOS WHERE EMP= :WEMP"),
              QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO;EMP")));
    // A company's employees (tens of thousands in a public body): the screens show the first
    // ones at once and read the rest as the clerk scrolls or searches.
    CDS_Funcionarios->setFetchOnDemand(ClientDataSet::LinhasNaAbertura);
    set(CDS_Empresa, DS_Empresa,
        chain(QStringLiteral("Empresa"), TOLV, QStringLiteral("select * from EMPRESA where codigo > 0"),
              QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")));
    // The processing month is kept "MMYYYY" and read "12/2026".
    CDS_Empresa->persistentField(QStringLiteral("MESPROC")).setEditMask(QStringLiteral("00/0000;0;_"));
    // The e-mail password is stored sealed with the installation's key.
    encadeiaHook(CDS_Empresa->beforePost, [](ClientDataSet &d) { SelaSenhaEmail(d); });
    set(CDS_Cargos, DS_Cargos,
        chain(QStringLiteral("Cargos"), TOLV,
              QStringLiteral("SELECT * FROM CARGOSSALARIOS WHERE EMPRESA= :WEMP AND TABELA= :WTAB order by nomecargo"),
              QStringLiteral("CARGOSSALARIOS"), QStringLiteral("CODIGO;EMPRESA;TABELA")));
    set(CDS_TabRde, DS_TabRde,
        chain(QStringLiteral("TabRde"), TOLV,
              QStringLiteral("select tabremdesc.*, case when tabremdesc.imprim = 0 then 'Não' else 'Sim' end as OK "
                             "from TABREMDESC order by codigo"),
              QStringLiteral("TABREMDESC"), QStringLiteral("CODIGO;EMPRESA")));
    set(CDS_Parametros, DS_Parametros,
        chain(QStringLiteral("Parametros"), TOLV, QStringLiteral("SELECT * FROM TABPARAMETROS"),
              QStringLiteral("TABPARAMETROS"), QStringLiteral("NUMERO")));
    // Receives the dataset by reference, so CDS_Parametros has to be assigned by the set call just
    // above before it is dereferenced here.
    defineCamposParametros(*CDS_Parametros);
    set(CDS_FolMes, DS_FolMes,
        chain(QStringLiteral("FolMes"), TOLV,
              QStringLiteral(
                  "select folmes.*, funcionarios.CODCON as CODCON_FUN, funcionarios.FUNCAO as FUNCAO_FUN, "
                  "funcionarios.ADMISSAO, funcionarios.codaft, funcionarios.cartao, funcionarios.jornada, "
                  "funcionarios.depir, funcionarios.depsf, funcionarios.tipo_salario, funcionarios.pis, "
                  "funcionarios.ctps, funcionarios.serie, funcionarios.cpf, funcionarios.seqcpf, "
                  "funcionarios.cnpjsind, setores.lote "
                  "from folmes "
                  "left join funcionarios on (funcionarios.codigo = folmes.matfun and funcionarios.emp = folmes.empresa) "
                  "left join setores on (setores.codigo = folmes.codset and setores.empresa = folmes.empresa) "
                  "left join tipocontrato on (tipocontrato.codigo = folmes.codcon and tipocontrato.empresa = folmes.empresa) "
                  "where folmes.mesano= :wmes and folmes.empresa= :wemp "
                  "and funcionarios.codigo is not null and setores.imprim = 0 and tipocontrato.imprim = 0 "
                  "order by folmes.empresa, folmes.mesano, folmes.matfun"),
              QStringLiteral("FOLMES"), QStringLiteral("MATFUN;EMPRESA;MESANO")));
    // The month's headers of a whole company: read on demand, in the employee's order, which
    // the calculation screen's index follows without reading them all. The employee, the
    // sector and the contract type are joined left and the header kept only when all three
    // are found and marked (as inner joins keep it): the header stays the first table read,
    // and the server walks the month's entries of IDX_FOLMES_MES_MAT in the employee's
    // order, sending the first rows at once (inner joins let it start from the contract
    // types and sort the whole month before the first row).
    CDS_FolMes->setFetchOnDemand(ClientDataSet::LinhasNaAbertura);
    // MATFUN alone describes the query's order although its ORDER BY lists company, month and
    // employee: the WHERE fixes the first two to one value each, so only the employee varies from
    // row to row. For company 1 and month "122026" the rows arrive as 1/122026/10, 1/122026/11 and
    // so on. If the ORDER BY or those two conditions change, this declaration must change with
    // them.
    CDS_FolMes->setQueryOrder(QStringLiteral("MATFUN"));
    set(CDS_RdeMes, DS_RdeMes,
        chain(QStringLiteral("RdeMes"), TOLV,
              // by the key alone: the month's index (MESANO, CODRDE) would read every item of the month
              QStringLiteral("SELECT * FROM RDEMES WHERE MATFUN= :WMATFUN AND MESANO= :WMES AND EMPRESA= :wemp "
                             "PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY CODRDE"),
              QStringLiteral("RDEMES"), QStringLiteral("MATFUN;CODRDE;MESANO;EMPRESA;TIPORDE;TIPO")));
    // The item's description in its company's catalogue.
    CDS_RdeMes->addLookupField(QStringLiteral("DESCRDE"), FieldType::String, 40, QStringLiteral("CODRDE;EMPRESA"),
                               CDS_TabRde, QStringLiteral("CODIGO;EMPRESA"), QStringLiteral("DESCRICAO"));
    // The items with their catalogue description and the name of their kind (TIPO_LANC by
    // the item's TIPORDE; the catalogue's own TIPO_LANC is a text such as "AUTO").
    set(CDS_RdePrev, DS_RdePrev,
        chain(QStringLiteral("RdePrev"), TOLV,
              QStringLiteral("select rdemes.*, tabremdesc.descricao, tabremdesc.tipo_lanc, tipo_lanc.descricao as tipo_lan "
                             "from rdemes "
                             "left join tabremdesc on (tabremdesc.codigo = rdemes.codrde and tabremdesc.empresa = rdemes.empresa) "
                             "left join tipo_lanc on (tipo_lanc.codigo = rdemes.tiporde) "
                             "where rdemes.matfun= :wmat and rdemes.empresa= :wemp and rdemes.mesano= :wmes "
                             "order by codrde"),
              QStringLiteral("RDEMES"), QString()));
    // The same three columns, in the same sequence, as the master fields of the link below, so
    // that index and link agree position by position.
    CDS_RdePrev->setIndexFieldNames(QStringLiteral("MATFUN;EMPRESA;MESANO"));
    // Master fields and parameters pair by position: MATFUN fills WMAT, EMPRESA fills WEMP and
    // MESANO fills WMES. With the header of employee 10, company 1, month "122026" current, the
    // query asks for the items of exactly those three values. Reordering one list without the
    // other would send, for instance, the company as the employee.
    CDS_RdePrev->setMasterSource(CDS_FolMes, QStringLiteral("MATFUN;EMPRESA;MESANO"),
                                 QStringLiteral("WMAT;WEMP;WMES"));
    set(CDS_FolGeral, DS_FolGeral,
        chain(QStringLiteral("FolGeral"), TOLV,
              QStringLiteral("SELECT * FROM FOLGERAL WHERE MESANO= :WANO AND EMPRESA= :WEMP ORDER BY MESANO"),
              QStringLiteral("FOLGERAL"), QStringLiteral("MATFUN;MESANO;EMPRESA")));
    set(CDS_RdeGeral, DS_RdeGeral,
        chain(QStringLiteral("RdeGeral"), TOLV,
              // DESC_RDE: the description the item was stored with, or else its company's
              // catalogue's (read only, never written)
              QStringLiteral("SELECT RDEGERAL.*, COALESCE(NULLIF(TRIM(RDEGERAL.DESCRDE), ''), TABREMDESC.DESCRICAO) "
                             "AS DESC_RDE FROM RDEGERAL "
                             "LEFT JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDEGERAL.CODRDE "
                             "AND TABREMDESC.EMPRESA = RDEGERAL.EMPRESA) "
                             "WHERE RDEGERAL.MATFUN= :WMAT AND RDEGERAL.MESANO= :WMES ORDER BY RDEGERAL.CODRDE"),
              QStringLiteral("RDEGERAL"), QStringLiteral("MATFUN;CODRDE;MESANO;TIPORDE;EMPRESA")));
    set(CDS_RdeFix, DS_RdeFix,
        chain(QStringLiteral("RdeFix"), TOLV,
              QStringLiteral("SELECT * FROM RDEFIXAS WHERE MATFUN= :WMAT AND CODRDE= :WCOD AND EMPRESA= :WEMPRESA "
                             "ORDER BY CODRDE"),
              QStringLiteral("RDEFIXAS"), QStringLiteral("CODIGO")));
    set(CDS_Ferias, DS_Ferias,
        chain(QStringLiteral("Ferias"), TOLV,
              SqlRecibosFeriasFuncionario(), QStringLiteral("RECFER"), QStringLiteral("MATFUN;INIG01;EMPRESA")));
    set(CDS_RdeFer, DS_RdeFer,
        chain(QStringLiteral("RdeFer"), TOLV,
              // DESC_RDE: the item's description in its company's catalogue (joined, never written)
              QStringLiteral("SELECT RDEFER.*, TABREMDESC.DESCRICAO AS DESC_RDE FROM RDEFER "
                             "LEFT JOIN TABREMDESC ON (TABREMDESC.CODIGO = RDEFER.CODRDE "
                             "AND TABREMDESC.EMPRESA = RDEFER.EMPRESA) "
                             "WHERE RDEFER.MATFUN= :WMAT AND RDEFER.INIG01= :WDAT AND RDEFER.EMPRESA= :WEMP "
                             "ORDER BY RDEFER.CODRDE"),
              QStringLiteral("RDEFER"), QStringLiteral("MATFUN;CODRDE;INIG01;EMPRESA")));
    // The index holds the employee and the start date, while the link below has the company as its
    // third column. The query itself narrows the rows to one company through :WEMP, so within the
    // rows read for a receipt the company does not vary.
    CDS_RdeFer->setIndexFieldNames(QStringLiteral("MATFUN;INIG01"));
    // The receipt's items: of the same employee of the same company (codes repeat across
    // companies).
    CDS_RdeFer->setMasterSource(CDS_Ferias, QStringLiteral("MATFUN;INIG01;EMPRESA"), QStringLiteral("WMAT;WDAT;WEMP"));
    set(CDS_Ocorrencias, DS_Ocorrencias,
        // The occurrence's description (DESC) is joined from its table; it is never written.
        chain(QStringLiteral("Ocorrencias"), TOLV,
              QStringLiteral("SELECT OCORRENCIAS.*, TABOCO.DESCRICAO AS \"DESC\" FROM OCORRENCIAS "
                             "LEFT JOIN TABOCO ON (TABOCO.CODIGO = OCORRENCIAS.CODIGO) "
                             "WHERE OCORRENCIAS.MATFUN = :Wfun"),
              QStringLiteral("OCORRENCIAS"), QStringLiteral("MATFUN;CODIGO;DATINI;EMPRESA")));
    set(CDS_Depend, DS_Depend,
        chain(QStringLiteral("Depend"), TOLV,
              QStringLiteral("SELECT * FROM DEPENDENTES WHERE MATFUN= :WMAT AND EMP= :WEMP"),
              QStringLiteral("DEPENDENTES"), QStringLiteral("CODIGO")));
    // A dependant is saved with its name, birth registration and birth date.
    for (const auto &[campo, rotulo] : {std::pair{"NOME", "Nome do Dependente"}, std::pair{"REGISTRO", "Registro"},
                                        std::pair{"NASCTO", "Dt. Nascto"}}) {
        // The loop works because std::pair decays each literal to const char*, giving the three
        // entries one common type despite their different lengths. The reference is needed so that
        // both settings land on the dataset's own field and not on a copy. The label goes through
        // UTF-8, so an accented text can be used there, whereas column names are plain Latin
        // letters.
        Field &f = CDS_Depend->persistentField(QString::fromLatin1(campo));
        f.setRequired(true);
        f.setDisplayLabel(QString::fromUtf8(rotulo));
    }
    set(CDS_Rescisoes, DS_Rescisoes,
        chain(QStringLiteral("Rescisoes"), TOLV,
              QStringLiteral(
                  "select rescisoes.*, funcionarios.nome, funcionarios.admissao, funcionarios.setor, "
                  "funcionarios.bcosal, funcionarios.pis, funcionarios.ctps, funcionarios.serie, "
                  "funcionarios.codcon, funcionarios.funcao, funcionarios.depir, funcionarios.depsf, "
                  "taboco.descricao, taboco.codaft, taboco.codsaque as codsaque, taboco.codsefip as codmov, "
                  "taboco.cod_es "
                  "from rescisoes "
                  "inner join funcionarios on (funcionarios.codigo = rescisoes.codigo and funcionarios.emp = rescisoes.empresa) "
                  "left join taboco on (taboco.codigo = rescisoes.codaft) "
                  "where rescisoes.empresa = :wemp"),
              QStringLiteral("RESCISOES"), QStringLiteral("CODIGO;EMPRESA;VIARES")));
    set(CDS_RdeRes, DS_RdeRes,
        chain(QStringLiteral("RdeRes"), TOLV,
              // desc_rde: the description the item was stored with, or else the catalogue's
              QStringLiteral("select rderes.*, tabremdesc.es1010_14, tabremdesc.es1010_15, "
                             "coalesce(nullif(trim(rderes.descrde), ''), tabremdesc.descricao) as desc_rde from rderes "
                             "left join tabremdesc on (tabremdesc.codigo = rderes.codrde and tabremdesc.empresa = rderes.empresa) "
                             "WHERE rderes.CODIGO= :WMAT  and rderes.viares= :wvia and rderes.empresa = :wemp "
                             "order by rderes.codrde"),
              QStringLiteral("RDERES"), QStringLiteral("CODIGO;CODRDE;EMPRESA;VIARES;TIPOLAN")));
    set(CDS_Setores, DS_Setores,
        chain(QStringLiteral("Setores"), TOLV, QStringLiteral("SELECT * FROM SETORES WHERE CODDEP= :WDEP and empresa= :wemp"),
              QStringLiteral("SETORES"), QStringLiteral("CODIGO;EMPRESA")));
    set(CDS_Secretarias, DS_Secretarias,
        chain(QStringLiteral("Secretarias"), TOLV,
              QStringLiteral("SELECT * FROM SECRETARIAS WHERE EMPRESA= :WEMP ORDER BY CODIGO"),
              QStringLiteral("SECRETARIAS"), QStringLiteral("CODIGO;EMPRESA")));
    set(CDS_Depart, DS_Depart,
        chain(QStringLiteral("Depart"), TOLV,
              QStringLiteral("SELECT * FROM DEPARTAMENTO WHERE CODSEC= :WSEC and empresa= :wemp"),
              QStringLiteral("DEPARTAMENTO"), QStringLiteral("CODIGO;CODSEC;EMPRESA")));
    set(CDS_TabOco, DS_TabOco,
        chain(QStringLiteral("TabOco"), TOLV, QStringLiteral("SELECT * FROM TABOCO"), QStringLiteral("TABOCO"),
              QStringLiteral("CODIGO")));
    set(CDS_Meses, DS_Meses,
        chain(QStringLiteral("Meses"), TOLV, QStringLiteral("SELECT * FROM MESES"), QStringLiteral("MESES"),
              QStringLiteral("MESANO")));
    // The table's key is MESANO, but DescricaoMes searches by the month number, hence this extra
    // index on MES. It is selected there by its name, so the text "CDS_MesesIndex1" has to stay
    // the same in both places; the compiler cannot notice a difference.
    CDS_Meses->addIndex(QStringLiteral("CDS_MesesIndex1"), QStringLiteral("MES"));
    set(CDS_Horario, DS_Horario,
        chain(QStringLiteral("Horario"), TOLV, QStringLiteral("SELECT * FROM HORARIO"), QStringLiteral("HORARIO"),
              QStringLiteral("CODIGO")));
    // The query has no ORDER BY, so the server promises no order of its own; the order by code
    // comes from this index.
    CDS_Horario->setIndexFieldNames(QStringLiteral("CODIGO"));
    // The schedule's times are hours and minutes.
    for (const char *hora : {"ENTRADA01", "SAIDA01", "ENTRADA02", "SAIDA02", "ENTRADA03", "SAIDA03"})
        CDS_Horario->persistentField(QString::fromLatin1(hora)).setDisplayFormat(QStringLiteral("hh:mm"));
    set(CDS_Usuarios, DS_Usuarios,
        chain(QStringLiteral("Usuarios"), TOLV, QStringLiteral("SELECT * FROM USUARIOS where status = 0"),
              QStringLiteral("USUARIOS"), QStringLiteral("CODUSU")));
    set(CDS_Contrato, DS_Contrato,
        chain(QStringLiteral("Contrato"), TOLV, QStringLiteral("SELECT * FROM TIPOCONTRATO"),
              QStringLiteral("TIPOCONTRATO"), QStringLiteral("CODIGO;EMPRESA")));
    // This query has no ORDER BY either, and it reads the contract types of every company. As the
    // key is CODIGO;EMPRESA, the same code can appear once per company, so this index is not
    // unique and a search that must hit one company's type needs EMPRESA as well.
    CDS_Contrato->setIndexFieldNames(QStringLiteral("CODIGO"));
    set(CDS_Sindicatos, DS_Sindicatos,
        chain(QStringLiteral("Sindicatos"), TOLV, QStringLiteral("select * from SINDICATOS where codigo > 0"),
              QStringLiteral("SINDICATOS"), QStringLiteral("CODIGO")));
    // A new union: code of the monthly fee "512", no notice days, no deduction in the
    // second 13th instalment (1), no day-care aid. CNPJ and the aid are required.
    CDS_Sindicatos->persistentField(QStringLiteral("CODRDE")).setDefaultValue(QStringLiteral("512"));
    // These defaults are numbers, while the fee code above is given as text. A default only fills
    // a new record; unions already stored keep what they have.
    CDS_Sindicatos->persistentField(QStringLiteral("DIASPGAVISO")).setDefaultValue(0);
    CDS_Sindicatos->persistentField(QStringLiteral("CONT_DECIMO")).setDefaultValue(1);
    CDS_Sindicatos->persistentField(QStringLiteral("AUX_CRECHE")).setDefaultValue(0);
    // CNPJ has no default, so a new union cannot be saved until it is filled in.
    CDS_Sindicatos->persistentField(QStringLiteral("CNPJ")).setRequired(true);
    // Works together with the default of 0 set above: a new union already meets this requirement,
    // and it only matters when someone clears the amount. Zero counts as filled, since "required"
    // is about a null value.
    CDS_Sindicatos->persistentField(QStringLiteral("AUX_CRECHE")).setRequired(true);
    set(CDS_Lotes, DS_Lotes,
        chain(QStringLiteral("Lotes"), TOLV, QStringLiteral("SELECT * FROM LOTE_LANCTO WHERE EMPRESA= :WEMP AND MESANO= :WANO"),
              QStringLiteral("LOTE_LANCTO"), QStringLiteral("CODIGO")));
    // Shown alike by the batch-entry screen and the calculation screen's batch tab.
    CDS_Lotes->persistentField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    defineTextoCodigos(CDS_Lotes->persistentField(QStringLiteral("STATUS")), {{QStringLiteral("9"), QStringLiteral("Liberado")}},
                       QStringLiteral("A Liberar"));
    set(CDS_ExtMes, DS_ExtMes,
        chain(QStringLiteral("ExtMes"), TOLV, QStringLiteral("select * from EXTMES where empresa= :wemp and mesano= :wmes"),
              QStringLiteral("EXTMES"), QStringLiteral("MATFUN;EMPRESA;MESANO")));
    set(CDS_Calend, DS_Calend,
        chain(QStringLiteral("Calend"), TOLV, QStringLiteral("select * from CALENDARIO where EMPRESA= :wemp"),
              QStringLiteral("CALENDARIO"), QStringLiteral("MESANO;EMPRESA")));
    set(CDS_Bancos, DS_Bancos,
        chain(QStringLiteral("Bancos"), TOLV, QStringLiteral("select * from BANCOS where bancos.codigo is not null"),
              QStringLiteral("BANCOS"), QStringLiteral("CODIGO"), M::WhereAll));
    // Account types of the banks (the banks screen filters them by bank).
    set(CDS_Contas, DS_Contas,
        chain(QStringLiteral("Contas"), TOLV, QStringLiteral("select * from TIPOSCONTAS"),
              QStringLiteral("TIPOSCONTAS"), QStringLiteral("BANCO;CODIGO")));
    set(CDS_CadCEI, DS_CadCEI,
        chain(QStringLiteral("CadCEI"), TOLV, QStringLiteral("SELECT * FROM SEFIP_CADCEI"), QStringLiteral("SEFIP_CADCEI"),
              QStringLiteral("CODIGO")));
    set(CDS_SalMin, DS_SalMin,
        chain(QStringLiteral("SalMin"), TOLV,
              QStringLiteral("SELECT * FROM SALARIOMINIMO WHERE (DATAINI BETWEEN :WD1 AND :WD2) "
                             "OR (DATAFINAL BETWEEN :WD1 AND :WD2)"),
              QStringLiteral("SALARIOMINIMO"), QStringLiteral("DATAINI;DATAFINAL")));
    // Only the amount is made required here; the two dates, which identify the row when it is
    // written back, get no such setting in this constructor.
    CDS_SalMin->persistentField(QStringLiteral("VALOR")).setRequired(true);
    set(CDS_Grupos, DS_Grupos,
        chain(QStringLiteral("Grupos"), TOLV, QStringLiteral("SELECT * FROM GRUPOCARGOS WHERE EMPRESA= :WEMP and tabela= :wtab"),
              QStringLiteral("GRUPOCARGOS"), QString()));
    set(CDS_TabCargos, DS_TabCargos,
        chain(QStringLiteral("TabCargos"), TOLV, QStringLiteral("SELECT * FROM TABCARGOS ORDER BY TABELA"),
              QStringLiteral("TABCARGOS"), QString()));
    set(CDS_HistSala, DS_HistSala,
        chain(QStringLiteral("HistSala"), TOLV,
              QStringLiteral("SELECT * FROM FUNCIONARIOS_SAL WHERE MATFUN= :WMAT AND EMPRESA= :WEMP ORDER BY DATA"),
              QStringLiteral("FUNCIONARIOS_SAL"), QString(), M::WhereChanged));
    set(CDS_RatSet, DS_RatSet,
        chain(QStringLiteral("RatSet"), TOLV,
              QStringLiteral("SELECT * FROM SETOR_RATEIO WHERE MATFUN= :MATFUN AND EMPRESA= :EMPRESA"),
              QStringLiteral("SETOR_RATEIO"), QString()));
    // The company column is called EMP in the employee table and EMPRESA in the apportionment
    // table, so the pairing goes by position and not by name. Standing on employee 12 of company
    // 1, the query runs with MATFUN = 12 and EMPRESA = 1. Both are needed because employee codes
    // repeat across companies.
    CDS_RatSet->setMasterSource(CDS_Funcionarios, QStringLiteral("CODIGO;EMP"), QStringLiteral("MATFUN;EMPRESA"));

    set(CDS_Carimbo, DS_Carimbro,
        namedChain(QStringLiteral("CDS_Carimbo"), QStringLiteral("DS_Carimbro"), TOLV,
                   QStringLiteral("select * from CARIMBO where codigo > 0"), QStringLiteral("CARIMBO"),
                   QStringLiteral("CODIGO")));
    set(CDS_Simples, DS_Simples,
        chain(QStringLiteral("Simples"), TOLV, QStringLiteral("SELECT * FROM SEFIPSIMPLES"), QStringLiteral("SEFIPSIMPLES"),
              QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_CodReceitaDIRF, DS_CodReceitaDIRF,
        chain(QStringLiteral("CodReceitaDIRF"), TOLV, QStringLiteral("select * from cod_receita_dirf"),
              QStringLiteral("COD_RECEITA_DIRF"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_NaturezaDIRF, DS_NaturezaDIRF,
        chain(QStringLiteral("NaturezaDIRF"), TOLV, QStringLiteral("SELECT * FROM NATUREZA_DIRF"),
              QStringLiteral("NATUREZA_DIRF"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_GrauInst, DS_GrauInst,
        chain(QStringLiteral("GrauInst"), TOLV, QStringLiteral("SELECT * FROM GRAUINSTRUCAO ORDER BY CODIGO"),
              QStringLiteral("GRAUINSTRUCAO"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_Nacion, DS_Nacion,
        chain(QStringLiteral("Nacion"), TOLV, QStringLiteral("SELECT * FROM TABNACION ORDER BY DESCRICAO"),
              QStringLiteral("TABNACION"), QStringLiteral("CODIGO"), M::WhereAll));
    CDS_Nacion->setIndexFieldNames(QStringLiteral("CODIGO"));
    set(CDS_TipoDef, DS_TipoDef,
        chain(QStringLiteral("TipoDef"), TOLV, QStringLiteral("SELECT * FROM TIPO_DEFICIENTE ORDER BY CODIGO"),
              QStringLiteral("TIPO_DEFICIENTE"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_OcoSefip, DS_OcoSefip,
        chain(QStringLiteral("OcoSefip"), TOLV, QStringLiteral("SELECT * FROM SEFIPTABOCO ORDER BY CODIGO"),
              QStringLiteral("SEFIPTABOCO"), QStringLiteral("CODIGO"), M::WhereAll));
    // SEFIP worker categories (SEFIPTABCAT: CODIGO, DESCRICAO, PERFGTS) and RAIS link
    // types (RAIS_VINCULO: CODIGO, DESCRICAO) of the employee record, reached by their
    // names CDS_Categoria / DS_Categoria and CDS_VincRais / DS_VincRais.
    chain(QStringLiteral("Categoria"), TOLV, QStringLiteral("SELECT * FROM SEFIPTABCAT ORDER BY CODIGO"),
          QStringLiteral("SEFIPTABCAT"), QStringLiteral("CODIGO"), M::WhereAll);
    // The Chain returned by this call and by the one before it is dropped on purpose: neither pair
    // has a member pointer. Changing the first argument therefore breaks the users of those names
    // at run time, with no error when compiling.
    chain(QStringLiteral("VincRais"), TOLV, QStringLiteral("SELECT * FROM RAIS_VINCULO ORDER BY CODIGO"),
          QStringLiteral("RAIS_VINCULO"), QStringLiteral("CODIGO"), M::WhereAll);
    set(CDS_DirRes, DS_DirRes,
        chain(QStringLiteral("DirRes"), TOLV,
              QStringLiteral("SELECT R.*, O.DESCRICAO FROM RESCISAODIREITOS R LEFT JOIN TABOCO O ON O.CODIGO = R.CODIGO "
                             "ORDER BY R.CODIGO"),
              QStringLiteral("RESCISAODIREITOS"), QStringLiteral("CODIGO")));
    set(CDS_DIRF, DS_DIRF,
        chain(QStringLiteral("DIRF"), TOLV,
              QStringLiteral("select resumo_anual.*, funcionarios.admissao, funcionarios.nome, funcionarios.pis, "
                             "funcionarios.dnascto, funcionarios.deslig, funcionarios.prev_comp, "
                             "funcionarios.plano_saude as codplano "
                             "from resumo_anual "
                             "left join funcionarios on (funcionarios.codigo = resumo_anual.codigo "
                             "and funcionarios.emp = :wemp1) "
                             "where resumo_anual.ano = :wano and resumo_anual.empresa = :wemp "
                             "order by resumo_anual.cpf"),
              QStringLiteral("RESUMO_ANUAL"), QStringLiteral("ANO;EMPRESA;CPF")));
    // Here 0 reads "Sim" and any other number "Não", the reverse of CDS_TabRde, whose query turns
    // imprim = 0 into 'Não'. The two cannot share one conversion. The null test comes first so
    // that an unset flag shows blank instead of being judged as a number.
    CDS_DIRF->persistentField(QStringLiteral("IMPRIM")).onGetText = [](const Field &f) {
        return f.isNull() ? QString() : f.asInteger() == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
    };
    // Grouped thousands and always two decimals: 1234.5 shows the digits 1 234 50 with the
    // separators between them, and zero shows as 0 with two decimals instead of blank. This shapes
    // the displayed text only; the stored amount keeps its precision.
    for (const char *total : {"RENDTOT", "IRRFTOT"})
        CDS_DIRF->persistentField(QLatin1String(total)).setDisplayFormat(QStringLiteral("#,##0.00"));

    set(CDS_Rais, DS_Rais,
        chain(QStringLiteral("Rais"), TOLV,
              QStringLiteral("select rais.*, funcionarios.admissao, funcionarios.nome, funcionarios.pis, "
                             "funcionarios.anocheg, funcionarios.dnascto, funcionarios.cpf, "
                             "funcionarios.nacionalidade, funcionarios.grau, funcionarios.ctps, funcionarios.serie, "
                             "funcionarios.tipoadmissao, funcionarios.rais_vinc, funcionarios.raca, "
                             "funcionarios.tipodefic, cargossalarios.codcbo "
                             "from rais "
                             "join funcionarios on (funcionarios.codigo = rais.codigo "
                             "and funcionarios.emp = rais.empresa) "
                             "join cargossalarios on (cargossalarios.codigo = funcionarios.funcao "
                             "and cargossalarios.empresa = rais.empresa and cargossalarios.tabela = :wtab) "
                             "where rais.ano = :wano and rais.empresa = :wemp "
                             "order by rais.codigo"),
              QStringLiteral("RAIS"), QStringLiteral("ANO;CODIGO;EMPRESA")));
    // Same reading of the flag as in CDS_DIRF, held in a separate copy, so a change of meaning has
    // to be made in both. Note also that the query above uses inner joins: a RAIS row is read only
    // if its employee exists and the employee's position is found in table :wtab. CDS_DIRF joins
    // left and keeps its row with empty employee columns.
    CDS_Rais->persistentField(QStringLiteral("IMPRIM")).onGetText = [](const Field &f) {
        return f.isNull() ? QString() : f.asInteger() == 0 ? QStringLiteral("Sim") : QStringLiteral("Não");
    };
    // The same number format as the yearly totals of CDS_DIRF, so both screens show amounts alike.
    for (const char *valor : {"ULT_SAL", "RENDTOT"})
        CDS_Rais->persistentField(QLatin1String(valor)).setDisplayFormat(QStringLiteral("#,##0.00"));

    set(DuploVinc_CDS, DuploVinc_DS,
        namedChain(QStringLiteral("DuploVinc_CDS"), QStringLiteral("DuploVinc_DS"), TOLV,
                   QStringLiteral("select sum(funcionarios_vinc.inssdesc) as inss_desc, "
                                  "sum(funcionarios_vinc.es1200_24) as base_inss from funcionarios_vinc "
                                  "where funcionarios_vinc.matfun = :wmat "
                                  "and (funcionarios_vinc.empresa = :wemp or funcionarios_vinc.empresa is null) "
                                  "and funcionarios_vinc.data_ini <= :wdata and funcionarios_vinc.data_fim >= :wdata"),
                   QString(), QString()));

    // Filled in memory by the salary look-ups; no database behind it.
    CDS_CodDepend = new ClientDataSet(QStringLiteral("CDS_CodDepend"), this);
    DS_CodDepend = new DataSource(CDS_CodDepend, this);
    // The pair is built by hand because it has no connection or query to give to chain. The
    // dataset receives its name in its constructor; the source does not, so it is named here to be
    // found by name like the others.
    DS_CodDepend->setObjectName(QStringLiteral("DS_CodDepend"));

    // Has a connection but no query, table or key here: the code that uses it supplies the SQL
    // each time. Being a single shared object, it holds one result at a time, and a new query
    // replaces the rows of the previous user.
    CDS_Geral = new ClientDataSet(QStringLiteral("CDS_Geral"), this);
    CDS_Geral->setConnection(&TOLV.connection());
    // The counterpart of CDS_Geral on the log connection. The two must not be swapped: a statement
    // given to this one runs on TOLV_LOG and takes no part in a transaction of TOLV.
    TB_GeralLog = new ClientDataSet(QStringLiteral("TB_GeralLog"), this);
    TB_GeralLog->setConnection(&TOLV_LOG.connection());

    // The list copies the pointers as they are now, so it has to stay below the set calls of all
    // the datasets named in it. A dataset left out does not get the dialog from this constructor;
    // a new one that should have it must be added here. The record rules follow last because they
    // receive the whole module and may reach any of its datasets.
    for (ClientDataSet *cds : {CDS_Cargos, CDS_Parametros, CDS_Funcionarios, CDS_RdeFix, CDS_FolMes, CDS_RdeMes,
                               CDS_ExtMes, CDS_Ferias, CDS_Ocorrencias, CDS_RdeGeral, CDS_Usuarios, CDS_Contrato,
                               CDS_RdeRes, CDS_Calend})
        useReconcileDialog(cds);

    // Record rules and audit hooks of the shared datasets.
    instalaRegrasDados(*this);
}

TDMDados::~TDMDados()
{
    // Clears the shared pointer only when it refers to this very module. If a second module has
    // already taken its place, destroying the first leaves the pointer on the second, which is
    // still alive.
    if (DMDados == this)
        DMDados = nullptr;
}

// Proposes the code for a new record: the highest value of the column plus one, read from the
// table on the main connection. The field passed in serves only to find its dataset and check the
// state; the result is returned, and writing it into the record is left to the caller.
int TDMDados::NovoCod(const QString &table, const QString &fieldName, const Field &field)
{
    // Outside an insert no query is run and the answer is a plain 1, not the record's present
    // code. A caller must therefore store the result only while inserting, or an existing record
    // would be renumbered to 1.
    if (field.dataSet().state() != DataSetState::Insert)
        return 1;
    // Checked before the SQL is built, because table and column names cannot be passed as bound
    // parameters and are pasted into the text. A bad name ends in a DbError and nothing reaches
    // the server.
    if (!isIdentifier(table) || !isIdentifier(fieldName))
        throw db::DbError(QStringLiteral("Nome de tabela ou campo inválido: %1.%2").arg(table, fieldName));
    // The maximum is taken over the whole table, with no company in the condition: if company 1
    // goes up to 40 and company 2 up to 75, the next code is 76 for either of them.
    const auto result = TOLV.connection().execute(
        QStringLiteral("select max(%1)as cod  from %2").arg(fieldName, table));
    // On an empty table max() still returns one row, holding null, so the null test is what gives
    // the first record code 1. The test for no rows has to come first, since it protects the
    // access to rows[0].
    if (result.rows.empty() || result.rows[0][0].isNull())
        return 1;
    // Gaps are not filled: codes 1, 2 and 5 give 6. If 5 is deleted before the next insert, the
    // maximum falls back to 2 and the answer is 3.
    return int(result.rows[0][0].toLongLong() + 1);
}

bool TDMDados::ConfirmaExclusao(ClientDataSet &cds)
{
    // The namespace must be written out. Inside the class the bare name means this same method, so
    // without the prefix the call would repeat itself without end.
    return zuzaz::ConfirmaExclusao(cds);
}

// Returns the name of a month by its number. It uses the shared CDS_Meses and leaves it closed
// whatever its state before, so a caller or screen that needs those rows has to open it again
// afterwards.
QString TDMDados::DescricaoMes(int mes)
{
    ClientDataSet &meses = *CDS_Meses;
    // Closing first makes the open below run the query again, so the name comes from the table as
    // it is now and not from rows read earlier.
    meses.close();
    meses.open();
    // Puts the rows in month order, which decides what "first" means in the fallback below.
    meses.setIndexName(QStringLiteral("CDS_MesesIndex1"));
    // A number that is not in the table does not give an empty name: the first row in month order
    // is used. With months 1 to 12 stored, asking for 13 returns the name of month 1.
    if (!meses.locate(QStringLiteral("MES"), {mes}))
        meses.first();
    // The empty test covers a table without rows, where there is no current record to read and the
    // result is an empty text. Trimming drops the blanks that pad a fixed-width column. The text
    // is taken before the close, which discards the row.
    const QString nome = meses.isEmpty() ? QString() : meses.fieldByName(QStringLiteral("NOME")).asString().trimmed();
    meses.close();
    return nome;
}

void TDMDados::disconnectAll()
{
    // The datasets are closed while their connections are still up. CDS_Funcionarios and
    // CDS_FolMes read on demand and may still have rows waiting on the server, so disconnecting
    // first would cut a read that is not finished.
    closeAll();
    TOLV.disconnect();
    TOLV_OUT.disconnect();
    TOLV_LOG.disconnect();
    CC_Web.disconnect();
}

} // namespace zuzaz
