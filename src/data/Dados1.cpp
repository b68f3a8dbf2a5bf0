/*
 * Builds two groups of dataset chains on the connections of the main data module, and adds a
 * rights check, tax and INSS look-ups and the posting of a hand-entered pay item. Both
 * constructors need a TDMDados that is already built, give each chain its SQL, table and key, and
 * install their rules last. The methods work on the main module's current rows, so a caller has to
 * position the termination or the payroll header first. The user and the company come from
 * sessao() at the moment of the call, not from the constructor.
 */
#include "Dados1.h"

#include "Dados.h"
#include "ItemMes.h"
#include "Sessao.h"
#include "platform/ui/Prompter.h"
#include "Regras.h"
#include "RegrasIRRF.h"
#include "RotinasTexto.h"

namespace zuzaz {

// The constructors do not assign these pointers. The destructors set them back to null, so code
// that may run before creation or after destruction has to test them.
TDMdados1 *DMdados1 = nullptr;
TDadosTerc *DadosTerc = nullptr;

// The main module's CDS_RdeMes must exist before this runs, because a look-up field is added to it
// here. That field also keeps the CDS_TipoLanc pointer, which is why the TipoLanc chain is created
// ahead of it; the class gives its dataset pointers no initial value.
TDMdados1::TDMdados1(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DMdados1"), parent)
    , m_dados(dados)
{
    // Takes the two member pointers by reference, so one call fills the dataset and its data
    // source together. The objects belong to the module as Qt children; the members only point at
    // them and must not be deleted separately.
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    using M = UpdateMode;
    set(CDS_TipoLanc, DS_TipoLanc,
        chain(QStringLiteral("TipoLanc"), dados.TOLV, QStringLiteral("SELECT * FROM TIPO_LANC"),
              QStringLiteral("TIPO_LANC"), QStringLiteral("CODIGO"), M::WhereAll));
    // The description of a month item's kind.
    dados.CDS_RdeMes->addLookupField(QStringLiteral("desc_tipo"), FieldType::String, 40, QStringLiteral("TIPORDE"),
                                     CDS_TipoLanc, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    set(CDS_NivUsuario, DS_NivUsuario,
        chain(QStringLiteral("NivUsuario"), dados.TOLV, QStringLiteral("SELECT * FROM USUARIOS_ACESSO ORDER BY TABELA"),
              QStringLiteral("USUARIOS_ACESSO"), QString(), M::WhereAll));
    set(CDS_TabSistema, DS_TabSistema,
        chain(QStringLiteral("TabSistema"), dados.TOLV, QStringLiteral("SELECT * FROM TAB_SISTEMA WHERE SISTEMA = 0"),
              QStringLiteral("TAB_SISTEMA"), QStringLiteral("CODIGO"), M::WhereAll));
    set(Tabelas_CDS, Tabelas_DS,
        namedChain(QStringLiteral("Tabelas_CDS"), QStringLiteral("Tabelas_DS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM TAB_SISTEMA WHERE SISTEMA = 0"), QStringLiteral("TAB_SISTEMA"),
                   QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_Formula, DS_Formula,
        chain(QStringLiteral("Formula"), dados.TOLV, QStringLiteral("SELECT * FROM FORMULAS WHERE CODRDE= :wcod"),
              QStringLiteral("FORMULAS"), QStringLiteral("CODIGO")));
    // A formula needs its base and its operation base; the rest starts as the table's.
    CDS_Formula->persistentField(QStringLiteral("BASE_CALC")).setRequired(true);
    CDS_Formula->persistentField(QStringLiteral("BASE_OPERACAO")).setRequired(true);
    CDS_Formula->persistentField(QStringLiteral("FATOR")).setDefaultValue(100);
    CDS_Formula->persistentField(QStringLiteral("DEPEND_QTD")).setDefaultValue(1);
    CDS_Formula->persistentField(QStringLiteral("EXTRAS")).setDefaultValue(0);
    CDS_Formula->persistentField(QStringLiteral("RESULTADO")).setDefaultValue(0);

    set(CDS_CodForm, DS_CodForm,
        chain(QStringLiteral("CodForm"), dados.TOLV, QStringLiteral("SELECT * FROM FORMULAS_COD WHERE CODREF= :wcod"),
              QStringLiteral("FORMULAS_COD"), QStringLiteral("CODREF;CODIGO")));
    CDS_CodForm->persistentField(QStringLiteral("VLCOD")).setDefaultValue(0);
    set(CDS_ArqLog, DS_ArqLog,
        chain(QStringLiteral("ArqLog"), dados.TOLV_LOG, QStringLiteral("select * from TAB_LOG where codigo = 0"),
              QStringLiteral("TAB_LOG"), QStringLiteral("CODIGO")));
    set(CDS_TipoSalario, DS_TipoSalario,
        chain(QStringLiteral("TipoSalario"), dados.TOLV, QStringLiteral("SELECT * FROM TIPO_SALARIO WHERE ativo=0"),
              QStringLiteral("TIPO_SALARIO"), QString(), M::WhereAll));
    set(CDS_Estados, DS_Estados,
        chain(QStringLiteral("Estados"), dados.TOLV, QStringLiteral("SELECT * FROM ESTADOS"), QStringLiteral("ESTADOS"),
              QString(), M::WhereAll));
    // The employee's schedule per weekday (HORARIO_FUNC of wmat in company wemp, by DIA_SEM), with the
    // eSocial code of the schedule each row was drawn from (COD_ES, read only); reached
    // by its name, Horario_CDS / Horario_DS.
    ClientDataSet *Horario_CDS =
        namedChain(QStringLiteral("Horario_CDS"), QStringLiteral("Horario_DS"), dados.TOLV,
                   QStringLiteral("select h.*, s.ES1050_14 as COD_ES from HORARIO_FUNC h "
                                  "left join HORARIO s on s.CODIGO = h.ID_HORARIO "
                                  "where h.MATFUN = :wmat and h.EMPRESA = :wemp order by h.DIA_SEM"),
                   QStringLiteral("HORARIO_FUNC"), QStringLiteral("CODIGO"))
            .cds;
    // The format changes only how the six time columns are shown: a stored 07:30:00 appears as
    // 07:30. The dataset has no member pointer, so later code has to fetch it through dataSet()
    // with its exact object name.
    for (const char *hora : {"ENTRADA", "SAIDA", "INTER_SAI", "INTER_RET", "JOR_DIA", "INTER_MIN"})
        Horario_CDS->persistentField(QString::fromLatin1(hora)).setDisplayFormat(QStringLiteral("hh:mm"));
    set(CDS_CodIbge, DS_CodIbge,
        chain(QStringLiteral("CodIbge"), dados.TOLV, QStringLiteral("SELECT * FROM CIDADES_IBGE ORDER BY CIDADE"),
              QStringLiteral("CIDADES_IBGE"), QStringLiteral("CODIGO"), M::WhereChanged));
    set(CDS_TipoAdm, DS_TipoAdm,
        chain(QStringLiteral("TipoAdm"), dados.TOLV, QStringLiteral("SELECT * FROM TIPO_ADMISSAO ORDER BY CODIGO"),
              QStringLiteral("TIPO_ADMISSAO"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_SefipFPAS, DS_SefipFPAS,
        chain(QStringLiteral("SefipFPAS"), dados.TOLV, QStringLiteral("SELECT * FROM SEFIP_TABFPAS"),
              QStringLiteral("SEFIP_TABFPAS"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_SefipTabPag, DS_SefipTabPag,
        chain(QStringLiteral("SefipTabPag"), dados.TOLV, QStringLiteral("SELECT * FROM SEFIP_TABPAGTO"),
              QStringLiteral("SEFIP_TABPAGTO"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_SefipTabRec, DS_SefipTabRec,
        chain(QStringLiteral("SefipTabRec"), dados.TOLV, QStringLiteral("SELECT * FROM SEFIP_TABREC"),
              QStringLiteral("SEFIP_TABREC"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_TipoPonto, DS_TipoPonto,
        chain(QStringLiteral("TipoPonto"), dados.TOLV, QStringLiteral("SELECT * FROM RAIS_TIPOPONTO"),
              QStringLiteral("RAIS_TIPOPONTO"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_PorteCAGED, DS_PorteCAGED,
        chain(QStringLiteral("PorteCAGED"), dados.TOLV, QStringLiteral("SELECT * FROM PORTE_CAGED"),
              QStringLiteral("PORTE_CAGED"), QStringLiteral("CODIGO"), M::WhereAll));
    set(CDS_CodRes, DS_CodRes,
        chain(QStringLiteral("CodRes"), dados.TOLV, QStringLiteral("SELECT * FROM RESCISOES_CAMPOS ORDER BY DESCRICAO"),
              QStringLiteral("RESCISOES_CAMPOS"), QStringLiteral("CODIGO")));
    set(TipoEndCDS, TipoEndDS,
        namedChain(QStringLiteral("TipoEndCDS"), QStringLiteral("TipoEndDS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM TIPO_ENDERECO ORDER BY DESCRICAO"), QStringLiteral("TIPO_ENDERECO"),
                   QStringLiteral("CODIGO")));
    set(OcupacaoCDS, OcupacaoDS,
        namedChain(QStringLiteral("OcupacaoCDS"), QStringLiteral("OcupacaoDS"), dados.TOLV,
                   QStringLiteral("select * from DIRF_NATOCUP"), QStringLiteral("DIRF_NATOCUP"),
                   QStringLiteral("ID_NAT")));
    set(OcupPrinCDS, OcupPrinDS,
        namedChain(QStringLiteral("OcupPrinCDS"), QStringLiteral("OcupPrinDS"), dados.TOLV,
                   QStringLiteral("select * from DIRF_OCUPACAO"), QStringLiteral("DIRF_OCUPACAO"),
                   QStringLiteral("ID_OCUP")));
    set(TerceiosCDS, TerceiosDS,
        namedChain(QStringLiteral("TerceiosCDS"), QStringLiteral("TerceiosDS"), dados.TOLV,
                   QStringLiteral("select * from TERCEIROS"), QStringLiteral("TERCEIROS"), QStringLiteral("CODIGO")));
    set(CDS_Minutos, DS_Minutos,
        chain(QStringLiteral("Minutos"), dados.TOLV, QStringLiteral("SELECT * FROM TAB_MINUTOS WHERE MINUTO = :wmin"),
              QStringLiteral("TAB_MINUTOS"), QStringLiteral("MINUTO"), M::WhereAll));
    set(CDS_FuncCtaSal, DS_FuncCtaSal,
        chain(QStringLiteral("FuncCtaSal"), dados.TOLV, QStringLiteral("select * from funcionarios_ctasal"),
              QStringLiteral("FUNCIONARIOS_CTASAL"), QStringLiteral("CODIGO")));
    set(CDS_TabCBO, DS_TabCBO,
        chain(QStringLiteral("TabCBO"), dados.TOLV, QStringLiteral("select * from cbo_cargos"),
              QStringLiteral("CBO_CARGOS"), QStringLiteral("CODIGO")));
    // Must stay last: it receives the whole module, and a rule attached earlier could read a
    // dataset pointer that has not been set yet.
    instalaRegrasDados1(*this);
}

// Clears the global pointer only when it refers to this object, so destroying a second instance
// leaves the first one reachable.
TDMdados1::~TDMdados1()
{
    if (DMdados1 == this)
        DMdados1 = nullptr;
}

// Reads the rights with a direct query, so the row shown in CDS_NivUsuario does not move. Example:
// a user of level 5 whose EXCLUIR is 1 calls with operation 2, sees the third message and gets
// false; with EXCLUIR at 0 the answer is true.
bool TDMdados1::VerificaAcesso(int operacao, const QString &tabela, ClientDataSet *)
{
    const Sessao &s = sessao();
    // The order of the four columns is the operation code itself: INCLUIR is 0, ALTERAR 1, EXCLUIR
    // 2 and IMPRIMIR 3. Reordering them would check the wrong right.
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT INCLUIR, ALTERAR, EXCLUIR, IMPRIMIR FROM USUARIOS_ACESSO WHERE CODUSU= ? AND TABELA= ?"),
        {s.CodUsuario, tabela});
    bool result = true;
    // Levels of 9 and above skip the check even when a row with refusals exists. Without a row the
    // answer stays true, so rights are granted by default and taken away by a row.
    if (s.NivelUsuario < 9 && !r.rows.empty()) {
        // Indexed by the same operation code as the selected columns, so the two lists must keep
        // the same order and length.
        static const char *const mensagens[] = {
            "Seu Nível de usuário não permite incluir registro nesta tabela",
            "Seu Nível de usuário não permite alterar registro nesta tabela",
            "Seu Nível de usuário não permite excluir registro nesta tabela",
            "Seu Nível de usuário não permite Imprimir este relatório",
        };
        // The range test comes first because the code indexes both the row and the message list.
        // An operation outside 0 to 3 is not refused, and neither is a column holding anything
        // other than 1.
        if (operacao >= 0 && operacao <= 3 && r.rows[0][size_t(operacao)].toLongLong() == 1) {
            ShowMessage(QString::fromUtf8(mensagens[operacao]));
            result = false;
        }
    }
    // Runs after a refusal as well, so callers find the catalogue in the same state whatever the
    // answer. Closing before opening fetches the rows again.
    ClientDataSet &catalogo = *CDS_TabSistema;
    catalogo.close();
    catalogo.open();
    // findKey searches on the fields of the current index, so the index on NOME has to be set
    // before it. Its result is not used: a table absent from the catalogue does not alter the
    // answer.
    catalogo.setIndexFieldNames(QStringLiteral("NOME"));
    catalogo.findKey({tabela});
    return result;
}

Currency TDMdados1::CalculaIRRF(const Currency &base, const std::optional<Currency> &rendimento)
{
    // The namespace qualifier is required: inside the class the plain name finds this member,
    // which does not accept the module as an argument. An absent rendimento is passed on as
    // absent, leaving the substitution of the base to the shared rule.
    return zuzaz::CalculaIRRF(m_dados, base, rendimento);
}

// Reads one stored value and does no summing. A result of 0 can mean no current termination, no
// payroll row, a null base or a base that really is zero; the caller cannot tell these apart.
Currency TDMdados1::BaseINSSMes(int mes, int ano)
{
    // An inactive or empty dataset has no employee to read, so this returns before the field
    // access and before any query is sent.
    ClientDataSet &rescisoes = *m_dados.CDS_Rescisoes;
    if (!rescisoes.active() || rescisoes.isEmpty())
        return Currency();
    const qint64 matFun = rescisoes.fieldByName(QStringLiteral("CODIGO")).asInteger();
    // MESANO is text with the month first, two digits and then four: month 3 of 2024 is looked up
    // as 032024. The company is part of the filter, so a row with the same employee number in
    // another company is not taken.
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("select folgeral.basinss from folgeral where matfun= ? and mesano = ? and empresa = ?"),
        {matFun, StrZero(mes, 2) + StrZero(ano, 4), sessao().CodEmpresa});
    if (r.rows.empty())
        return Currency();
    // A null BASINSS has no Currency value, and value_or turns it into zero.
    return Currency::fromVariant(r.rows[0][0]).value_or(Currency());
}

// Uses the main module only while building the chains and keeps no reference to it. The CNAE, CBO
// and legal-nature tables run on TOLV_OUT and the others on TOLV, so the two groups depend on
// different connections. Queries with names such as :wemp or :wmat need those parameters set
// before they are opened.
TDadosTerc::TDadosTerc(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DadosTerc"), parent)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    using M = UpdateMode;
    set(CDS_GruCNAE, DS_GruCNAE,
        chain(QStringLiteral("GruCNAE"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM GRU_CNAE"),
              QStringLiteral("GRU_CNAE"), QString(), M::WhereAll));
    set(CDS_TabCNAE, DS_TabCNAE,
        chain(QStringLiteral("TabCNAE"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM TAB_CNAE"),
              QStringLiteral("TAB_CNAE"), QString(), M::WhereAll));
    // CNAE codes are kept as their seven digits and shown as 00.00-0/00.
    CDS_GruCNAE->persistentField(QStringLiteral("CODIGO")).setRequired(true);
    CDS_TabCNAE->persistentField(QStringLiteral("CODIGO")).setRequired(true);
    // The 0 between the semicolons keeps the punctuation out of the stored value: 0111301 is shown
    // as 01.11-3/01 and saved as the seven digits. Only CDS_TabCNAE has the mask.
    CDS_TabCNAE->persistentField(QStringLiteral("CODIGO")).setEditMask(QStringLiteral("00.00-0/00;0;_"));
    set(CDS_GruCBORais, DS_GruCBORais,
        chain(QStringLiteral("GruCBORais"), dados.TOLV_OUT,
              QStringLiteral("SELECT * FROM CBORAIS WHERE GRUPO = '00' order by codcbo"), QStringLiteral("CBORAIS"),
              QString(), M::WhereAll));
    set(CDS_CboRais, DS_CboRais,
        chain(QStringLiteral("CboRais"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM CBORAIS"),
              QStringLiteral("CBORAIS"), QString(), M::WhereAll));
    set(CDS_NatJuridica, DS_NatJuridica,
        chain(QStringLiteral("NatJuridica"), dados.TOLV_OUT, QStringLiteral("SELECT * FROM TAB_NATUREZA"),
              QStringLiteral("TAB_NATUREZA"), QString(), M::WhereAll));
    set(Lotes_CDS, Lotes_DS,
        namedChain(QStringLiteral("Lotes_CDS"), QStringLiteral("Lotes_DS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM LOTES ORDER BY LOTE"), QStringLiteral("LOTES"),
                   QStringLiteral("LOTE")));
    set(SecLotes_CDS, SecLotes_DS,
        namedChain(QStringLiteral("SecLotes_CDS"), QStringLiteral("SecLotes_DS"), dados.TOLV,
                   QStringLiteral("SELECT CODIGO, NOMESEC FROM SECRETARIAS WHERE EMPRESA = :wemp"),
                   QStringLiteral("SECRETARIAS"), QStringLiteral("CODIGO")));
    // SecLotes_CDS is passed as a pointer, so its chain has to be created first. A lot whose
    // CODSEC is 7 shows the NOMESEC of the row with CODIGO 7 among the secretariats loaded for
    // :wemp.
    Lotes_CDS->addLookupField(QStringLiteral("NOMESEC"), FieldType::String, 50, QStringLiteral("CODSEC"),
                              SecLotes_CDS, QStringLiteral("CODIGO"), QStringLiteral("NOMESEC"));
    set(ErrosImp_CDS, ErrosImp_DS,
        namedChain(QStringLiteral("ErrosImp_CDS"), QStringLiteral("ErrosImp_DS"), dados.TOLV,
                   QStringLiteral("select * from ERROS_IMPFOL where MATFUN = :wmat and MESANO = :wmes"),
                   QStringLiteral("ERROS_IMPFOL"), QStringLiteral("CODIGO")));
    set(CodConsig_CDS, CodConsig_DS,
        namedChain(QStringLiteral("CodConsig_CDS"), QStringLiteral("CodConsig_DS"), dados.TOLV,
                   QStringLiteral("select bancos_consig.*, tabremdesc.descricao from bancos_consig "
                                  "left join tabremdesc on (tabremdesc.codigo = bancos_consig.codrde "
                                  "and tabremdesc.empresa = :wemp) "
                                  "where bancos_consig.banco = :wbanco order by bancos_consig.codrde"),
                   QStringLiteral("BANCOS_CONSIG"), QStringLiteral("CODIGO")));
    set(PlanoSaudeCDS, PlanoSaudeDS,
        namedChain(QStringLiteral("PlanoSaudeCDS"), QStringLiteral("PlanoSaudeDS"), dados.TOLV,
                   QStringLiteral("SELECT * FROM PLANO_SAUDE ORDER BY CODIGO"), QStringLiteral("PLANO_SAUDE"),
                   QStringLiteral("CODIGO")));
    // Last for the same reason as in the other module: the rules receive every chain already
    // created.
    instalaRegrasTerc(*this);
}

TDadosTerc::~TDadosTerc()
{
    // Another instance may be the registered one, in which case the pointer is left alone.
    if (DadosTerc == this)
        DadosTerc = nullptr;
}

// The argument tipo goes through TipoRdeDoCodigo into TIPORDE, the kind of the item. The column
// TIPO is a different one and receives the fixed ItemDigitado mark.
void TDMdados1::GravaRdeMes(int matFun, int tipo, int quant, const QString &codigo, const Currency &valor)
{
    // Has to run before CopiaIncidencias, which is given CDS_TabRde only when the code was found.
    // Nothing in between may move that dataset to another row, or the item would take the flags of
    // a different code.
    const bool achou = LocalizaRubrica(m_dados, codigo);
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    // An open dataset keeps its present selection and the new item is added to it; only a closed
    // one is opened.
    if (!item.active())
        item.open();
    item.append();
    item.fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFun);
    item.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    // The month comes from the current row of CDS_FolMes, so the payroll header must be open and
    // on the intended month before the call.
    item.fieldByName(QStringLiteral("MESANO")).setAsString(m_dados.CDS_FolMes->fieldByName(QStringLiteral("MESANO")).asString());
    item.fieldByName(QStringLiteral("CODRDE")).setAsString(codigo);
    item.fieldByName(QStringLiteral("TIPORDE")).setAsInteger(TipoRdeDoCodigo(codigo, tipo));
    item.fieldByName(QStringLiteral("QUANT")).setAsCurrency(Currency::fromInt(quant));
    item.fieldByName(QStringLiteral("TIPO")).setAsInteger(ItemDigitado);
    CopiaIncidencias(achou ? m_dados.CDS_TabRde : nullptr, item);
    item.fieldByName(QStringLiteral("VALOR")).setAsCurrency(valor);
    // Posting only records the row in the dataset; applyUpdates sends it to the database, together
    // with any other change still pending there. The change count is tested as well because
    // handling the refusal may already have emptied the pending changes.
    item.post();
    // A refused item was shown with the database's reason; it is dropped, so that the
    // dataset holds what was applied and the next entries are not held back by it.
    if (item.applyUpdates(0) > 0 && item.changeCount() > 0)
        item.cancelUpdates();
}

} // namespace zuzaz
