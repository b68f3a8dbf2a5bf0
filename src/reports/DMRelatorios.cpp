#include "DMRelatorios.h"

#include "ConsultasRelatorios.h"
#include "data/BasesEmpregador.h"
#include "data/Dados.h"
#include "data/Regras.h"

namespace zuzaz {

TDMRelat *DMRelat = nullptr;

namespace {

const QString FormatoValor = QStringLiteral("#,##0.00");

void formataValores(ClientDataSet &cds, const QStringList &campos)
{
    for (const QString &c : campos)
        cds.persistentField(c).setDisplayFormat(FormatoValor);
}

// The money columns of the payroll history header.
const QStringList &valoresFolha()
{
    static const QStringList v = {
        QStringLiteral("BASINSS"), QStringLiteral("BASIRRF"), QStringLiteral("BASFGTS"), QStringLiteral("BASEMP"),
        QStringLiteral("BASEXT"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO"), QStringLiteral("LIQUIDO"),
        QStringLiteral("INSS"), QStringLiteral("IRRF"), QStringLiteral("SALMES"), QStringLiteral("SALMAT"),
        QStringLiteral("SALFAM"), QStringLiteral("BASSIND"), QStringLiteral("BRUTOCOMP"), QStringLiteral("INSSCOMP"),
        QStringLiteral("IRRFCOMP"), QStringLiteral("LIQUIDOCOMP"), QStringLiteral("BASFER"), QStringLiteral("BASDEC"),
        QStringLiteral("DESCTOCOMP"), QStringLiteral("BASFGTSCOMP"), QStringLiteral("BASIRRFCOMP"),
        QStringLiteral("BASINSSCOMP"), QStringLiteral("PROV_DEC"), QStringLiteral("PROV_FER"),
        QStringLiteral("MULTA_FGTS"), QStringLiteral("VLDEPIR"),
    };
    return v;
}

// Header fields of the payroll chains: money formats, the required figures that start
// at 0 and the words of the status, eSocial and print-flag codes.
void defineCamposFolha(ClientDataSet &cds)
{
    formataValores(cds, valoresFolha());
    for (const char *c : {"BASINSS", "BASIRRF", "BASFGTS", "BASEMP", "BASEXT", "BRUTO", "DESCTO", "LIQUIDO", "INSS",
                          "IRRF", "SALMES", "SALMAT", "SALFAM"}) {
        Field &f = cds.persistentField(QString::fromLatin1(c));
        f.setRequired(true);
        f.setDefaultValue(QVariant::fromValue(Currency()));
    }
    defineTextoCodigos(cds.persistentField(QStringLiteral("STATUS")),
                       {{QStringLiteral("2"), QStringLiteral("Liberado")},
                        {QStringLiteral("3"), QStringLiteral("Dep. Aut.")},
                        {QStringLiteral("4"), QString::fromUtf8("Não Aut. ")},
                        {QStringLiteral("8"), QStringLiteral("Env. Bco")},
                        {QStringLiteral("9"), QStringLiteral("Pag. OK.")}},
                       std::nullopt);
    defineTextoCodigos(cds.persistentField(QStringLiteral("SIT_ES")),
                       {{QStringLiteral("0"), QStringLiteral("A Enviar ")},
                        {QStringLiteral("1"), QStringLiteral("Aceito   ")},
                        {QStringLiteral("9"), QStringLiteral("Pag Conf.")}},
                       QStringLiteral("A Enviar  "));
    defineTextoCodigos(cds.persistentField(QStringLiteral("IMPRIM")),
                       {{QStringLiteral("1"), QString::fromUtf8("Não ")},
                        {QStringLiteral("2"), QStringLiteral("Dep. Autor")},
                        {QStringLiteral("3"), QStringLiteral("Não  Autor")},
                        {QStringLiteral("9"), QStringLiteral("Autorizado")}},
                       QStringLiteral("Sim"));
}

// Item fields: labels, formats and the words of the launch kind.
void defineCamposItens(ClientDataSet &cds)
{
    cds.persistentField(QStringLiteral("CODRDE")).setDisplayLabel(QString::fromUtf8("Código"));
    cds.persistentField(QStringLiteral("MESANO")).setDisplayLabel(QString::fromUtf8("Mês Ano"));
    cds.persistentField(QStringLiteral("TIPORDE")).setDisplayLabel(QStringLiteral("Tipo"));
    cds.persistentField(QStringLiteral("QUANT")).setDisplayLabel(QStringLiteral("Quant"));
    cds.persistentField(QStringLiteral("VALOR")).setDisplayLabel(QStringLiteral("Valor"));
    cds.persistentField(QStringLiteral("DESCRICAO")).setDisplayLabel(QString::fromUtf8("Descrição"));
    formataValores(cds, {QStringLiteral("VALOR"), QStringLiteral("VALREM"), QStringLiteral("VALDES"),
                         QStringLiteral("VL_OUT"), QStringLiteral("DIF")});
    defineTextoCodigos(cds.persistentField(QStringLiteral("TIPORDE")),
                       {{QStringLiteral("1"), QString::fromUtf8("Férias     ")},
                        {QStringLiteral("2"), QStringLiteral("Maternidade")},
                        {QStringLiteral("3"), QStringLiteral("Afastamento")},
                        {QStringLiteral("4"), QString::fromUtf8("Mês Anterior")}},
                       QString::fromUtf8("Salário    "));
}

// The employer charges of a sector, each rounded once from the sector's FGTS base: the
// employer's 20 %, the RAT and the FAP leave the maternity pay out, the third parties and
// the PIS keep it (BasesDoEmpregador).
void calculaEncargos(ClientDataSet &cds)
{
    const Currency base = cds.fieldByName(QStringLiteral("BFGTS")).asCurrency();
    const BasesEmpregador bases = BasesDoEmpregador(base, cds.fieldByName(QStringLiteral("SMAT")).asCurrency());
    auto taxa = [&](const char *campo) { return cds.fieldByName(QString::fromLatin1(campo)).asCurrency(); };
    auto grava = [&](const char *campo, Currency v) {
        cds.fieldByName(QString::fromLatin1(campo)).setValue(QVariant::fromValue(v));
    };
    grava("INSSEMP", bases.patronal.percent(taxa("INCEMPRESA")));
    grava("INSSTER", bases.terceiros.percent(taxa("TERCEIROS")));
    grava("RATAJUS", bases.rat.percent(taxa("ALQ_RATAJUST")));
    grava("INSSFAT", bases.rat.percent(taxa("ALQFAP")));
    grava("RAT", bases.rat.percent(taxa("ALQRAT")));
    grava("PISREC", base.percent(taxa("PERC_PIS")));
    // BFGTSPERC is the sum of each employee's base times his FGTS rate (his own, else his category's).
    grava("FGTSREC", cds.fieldByName(QStringLiteral("BFGTSPERC")).asCurrency().mulDiv(1, 100));
}

void gravaLogSe(TDMDados *dados, const QString &tabela, ClientDataSet &cds, ClientDataSet &doFuncionario, int op)
{
    if (!dados)
        return;
    const Field *mat = doFuncionario.active() ? doFuncionario.findField(QStringLiteral("MATFUN")) : nullptr;
    dados->GravaLog(tabela, cds, mat && !doFuncionario.isEmpty() ? int(mat->asInteger()) : 0, op);
}

} // namespace

TDMRelat::TDMRelat(QObject *parent)
    : DataModule(QStringLiteral("DMRelat"), parent)
{
    cria(DMDados);
}

TDMRelat::TDMRelat(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("DMRelat"), parent)
{
    cria(&dados);
}

TDMRelat::~TDMRelat()
{
    if (DMRelat == this)
        DMRelat = nullptr;
}

Currency TDMRelat::TOTAL() const
{
    return CDS_Zuzaz->active() ? CDS_Zuzaz->sum(QStringLiteral("LIQUIDO")) : Currency();
}

Currency TDMRelat::TBRUTO() const
{
    return CDS_Zuzaz->active() ? CDS_Zuzaz->sum(QStringLiteral("BRUTO")) : Currency();
}

Currency TDMRelat::TDESC() const
{
    return CDS_Zuzaz->active() ? CDS_Zuzaz->sum(QStringLiteral("DESCTO")) : Currency();
}

void TDMRelat::cria(TDMDados *dados)
{
    using M = UpdateMode;
    // A chain on the main connection (or unconnected when there is no main module).
    auto cadeia = [&](ClientDataSet *&cds, DataSource *&ds, const QString &cdsName, const QString &dsName,
                      const QString &sql, const QString &tabela, const QString &chaves, M modo = M::WhereChanged,
                      db::Database *banco = nullptr) {
        if (dados) {
            const Chain c = namedChain(cdsName, dsName, banco ? *banco : dados->TOLV, sql, tabela, chaves, modo);
            cds = c.cds;
            ds = c.ds;
            return;
        }
        cds = new ClientDataSet(cdsName, this);
        cds->setCommandText(sql);
        if (!tabela.isEmpty())
            cds->setUpdateTable(tabela);
        if (!chaves.isEmpty())
            cds->setKeyFields(chaves);
        cds->setUpdateMode(modo);
        ds = new DataSource(cds, this);
        ds->setObjectName(dsName);
    };
    auto padrao = [&](ClientDataSet *&cds, DataSource *&ds, const QString &sufixo, const QString &sql,
                      const QString &tabela = QString(), const QString &chaves = QString()) {
        cadeia(cds, ds, QStringLiteral("CDS_") + sufixo, QStringLiteral("DS_") + sufixo, sql, tabela, chaves);
    };
    auto nomeada = [&](ClientDataSet *&cds, DataSource *&ds, const QString &prefixo, const QString &sql,
                       const QString &tabela = QString(), const QString &chaves = QString(), M modo = M::WhereChanged) {
        cadeia(cds, ds, prefixo + QStringLiteral("_CDS"), prefixo + QStringLiteral("_DS"), sql, tabela, chaves, modo);
    };
    const QString chaveFolha = QStringLiteral("MATFUN;EMPRESA;MESANO");
    const QString chaveItem = QStringLiteral("MATFUN;CODRDE;MESANO;TIPORDE;EMPRESA");

    // The released payroll and its items.
    padrao(CDS_Zuzaz, DS_Zuzaz, QStringLiteral("Zuzaz"), relat::sqlZuzaz(), QStringLiteral("FOLGERAL"), chaveFolha);
    defineCamposFolha(*CDS_Zuzaz);
    // The released month of a whole company: the report centre shows its first rows at once.
    CDS_Zuzaz->setFetchOnDemand(ClientDataSet::LinhasNaAbertura);
    CDS_Zuzaz->setQueryOrder(QStringLiteral("MATFUN"));
    padrao(CDS_RdeGeral, DS_RdeGeral, QStringLiteral("RdeGeral"), relat::sqlRdeGeral(), QStringLiteral("RDEGERAL"),
           chaveItem);
    defineCamposItens(*CDS_RdeGeral);
    CDS_RdeGeral->setIndexFieldNames(QStringLiteral("MATFUN;MESANO;EMPRESA"));
    CDS_RdeGeral->setMasterSource(CDS_Zuzaz, QStringLiteral("MATFUN;MESANO;EMPRESA"),
                                  QStringLiteral("WMAT;WMES;WEMP"));

    padrao(CDS_ZuzazComp, DS_ZuzazComp, QStringLiteral("ZuzazComp"), relat::sqlZuzazComp(), QStringLiteral("FOLGERAL"),
           chaveFolha);
    defineCamposFolha(*CDS_ZuzazComp);
    padrao(CDS_RdeComp, DS_RdeComp, QStringLiteral("RdeComp"), relat::sqlRdeComp(), QStringLiteral("RDEGERAL"),
           chaveItem);
    defineCamposItens(*CDS_RdeComp);
    CDS_RdeComp->setIndexFieldNames(QStringLiteral("MATFUN;MESANO;EMPRESA"));
    CDS_RdeComp->setMasterSource(CDS_ZuzazComp, QStringLiteral("MATFUN;MESANO;EMPRESA"),
                                 QStringLiteral("WMAT;WMES;WEMP"));

    padrao(CDS_FolComp, DS_FolComp, QStringLiteral("FolComp"), relat::sqlFolComp(), QStringLiteral("FOLCOMP"),
           QStringLiteral("MATFUN;EMPRESA;MESANO;DATPAG"));
    formataValores(*CDS_FolComp, {QStringLiteral("BASINSS"), QStringLiteral("BASFGTS"), QStringLiteral("BASIRRF"),
                                  QStringLiteral("BASEMP"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO"),
                                  QStringLiteral("LIQUIDO"), QStringLiteral("INSS"), QStringLiteral("IRRF")});
    padrao(CDS_RelBco, DS_RelBco, QStringLiteral("RelBco"), relat::sqlRelBco(), QStringLiteral("FOLGERAL"),
           chaveFolha);
    defineCamposFolha(*CDS_RelBco);
    padrao(CDS_resBases, DS_resBases, QStringLiteral("resBases"), relat::sqlResBases());
    padrao(CDS_BasesRes, DS_BasesRes, QStringLiteral("BasesRes"), relat::sqlBasesRes());
    padrao(CDS_Cesta, DS_Cesta, QStringLiteral("Cesta"), relat::sqlCesta());
    padrao(CDS_Associados, DS_Associados, QStringLiteral("Associados"), relat::sqlAssociados());
    padrao(CDS_Contrib, DS_Contrib, QStringLiteral("Contrib"), relat::sqlContrib());
    padrao(CDS_RemDesc, DS_RemDesc, QStringLiteral("RemDesc"), relat::sqlRemDesc());
    padrao(CDS_Aniversario, DS_Aniversario, QStringLiteral("Aniversario"), relat::sqlAniversario());
    padrao(CDS_FuncSetor, DS_FuncSetor, QStringLiteral("FuncSetor"), relat::sqlFuncSetor());
    padrao(CDS_ResLotes, DS_ResLotes, QStringLiteral("ResLotes"), relat::sqlResLotes());
    padrao(CDS_ResPrevSet, DS_ResPrevSet, QStringLiteral("ResPrevSet"), relat::sqlResPrevSet());
    padrao(CDS_RelCad, DS_RelCad, QStringLiteral("RelCad"), relat::sqlRelCad());
    defineTextoCodigos(CDS_RelCad->persistentField(QStringLiteral("IMPRIM")),
                       {{QStringLiteral("S"), QStringLiteral("Sim")}}, QString::fromUtf8("Não"));
    padrao(CDS_CodRDESetor, DS_CodRDESetor, QStringLiteral("CodRDESetor"), relat::sqlCodRdeSetor());
    padrao(CDS_VlDesc, DS_VlDesc, QStringLiteral("VlDesc"), relat::sqlVlDesc());
    padrao(CDS_ResSet, DS_ResSet, QStringLiteral("ResSet"), relat::sqlResSet());
    padrao(CDS_MedFerias, DS_MedFerias, QStringLiteral("MedFerias"), relat::sqlMedFerias());
    padrao(CDS_RdeAno, DS_RdeAno, QStringLiteral("RdeAno"), relat::sqlRdeAno());
    padrao(CDS_TabSal, DS_TabSal, QStringLiteral("TabSal"), relat::sqlTabSal());
    padrao(CDS_ResPgAnual, DS_ResPgAnual, QStringLiteral("ResPgAnual"), relat::sqlResPgAnual());
    padrao(CDS_Decimo, DS_Decimo, QStringLiteral("Decimo"), relat::sqlDecimo());
    padrao(CDS_FuncDep, DS_FuncDep, QStringLiteral("FuncDep"), relat::sqlFuncDep());
    padrao(CDS_ConfLiq, DS_ConfLiq, QStringLiteral("ConfLiq"), relat::sqlConfLiq());
    padrao(CDS_ResGer, DS_ResGer, QStringLiteral("ResGer"), relat::sqlResGer());
    padrao(CDS_Bases, DS_Bases, QStringLiteral("Bases"), relat::sqlBases());

    // Loans: all of the company, the instalments found of one, its skipped months.
    nomeada(Emprestimo_CDS, Emprestimo_DS, QStringLiteral("Emprestimo"), relat::sqlEmprestimo(),
            QStringLiteral("EMPRESTIMOS"), QStringLiteral("CODIGO"));
    defineTextoCodigos(Emprestimo_CDS->persistentField(QStringLiteral("STATUS")),
                       {{QStringLiteral("C"), QStringLiteral("Checado")}, {QStringLiteral("Q"), QStringLiteral("Quitado")}},
                       QStringLiteral("Aberto"));
    nomeada(EmpParc_CDS, EmpParc_DS, QStringLiteral("EmpParc"), relat::sqlEmpParc());
    nomeada(EmprestPP_CDS, EmprestPP_DS, QStringLiteral("EmprestPP"), relat::sqlEmprestPP(),
            QStringLiteral("EMPRESTIMO_PULA"), QStringLiteral("CODIGO"));
    // The bank document is found by the columns changed (it has no key of its own).
    nomeada(LotePag_CDS, LotePag_DS, QStringLiteral("LotePag"), relat::sqlLotePag(), QStringLiteral("LOTE_DOCPAG"),
            QString(), M::WhereChanged);
    nomeada(Consig_CDS, Consig_DS, QStringLiteral("Consig"), relat::sqlConsig());
    nomeada(TipoCont_CDS, TipoCont_DS, QStringLiteral("TipoCont"), relat::sqlTipoCont());
    nomeada(ResRecurso_CDS, ResRecurso_DS, QStringLiteral("ResRecurso"), relat::sqlResRecurso());
    nomeada(ResRdeAno_CDS, ResRdeAno_DS, QStringLiteral("ResRdeAno"), relat::sqlResRdeAno());
    nomeada(ResSetEnc_CDS, ResSetEnc_DS, QStringLiteral("ResSetEnc"), relat::sqlResSetEnc());
    for (const char *c : {"INSSEMP", "INSSTER", "RATAJUS", "INSSFAT", "RAT", "PISREC", "FGTSREC"})
        ResSetEnc_CDS->addCalculatedField(QString::fromLatin1(c), FieldType::Currency).setDisplayFormat(FormatoValor);
    ResSetEnc_CDS->onCalcFields = calculaEncargos;

    for (ClientDataSet *cds : {CDS_RelBco, CDS_resBases, CDS_BasesRes, CDS_ResLotes, CDS_ResPrevSet, CDS_CodRDESetor,
                               CDS_MedFerias, CDS_RdeAno, CDS_ResPgAnual, CDS_Decimo, CDS_ConfLiq, CDS_ResGer,
                               CDS_Bases, EmpParc_CDS, Emprestimo_CDS, EmprestPP_CDS, LotePag_CDS, Consig_CDS,
                               TipoCont_CDS, ResRecurso_CDS, ResRdeAno_CDS, ResSetEnc_CDS, CDS_Contrib, CDS_VlDesc})
        formataValores(*cds, {QStringLiteral("VALOR"), QStringLiteral("BRUTO"), QStringLiteral("DESCTO"),
                              QStringLiteral("LIQUIDO"), QStringLiteral("LIQ"), QStringLiteral("WLIQ"),
                              QStringLiteral("REM"), QStringLiteral("VLB"), QStringLiteral("VLD"), QStringLiteral("VLI"),
                              QStringLiteral("BT"), QStringLiteral("BEMP"), QStringLiteral("INSS"),
                              QStringLiteral("SMAT"), QStringLiteral("SFAM"), QStringLiteral("DECTER"),
                              QStringLiteral("BASINSS"), QStringLiteral("BASEMP"), QStringLiteral("SALMAT"),
                              QStringLiteral("SALFAM"), QStringLiteral("BASFGTS"), QStringLiteral("BASIRRF"),
                              QStringLiteral("VALOR_EMP"), QStringLiteral("VALOR_PAG"), QStringLiteral("VALOR_SAL"),
                              QStringLiteral("VALOR_PAR"), QStringLiteral("VALOR_ENV"), QStringLiteral("VALOR_ACEITA"),
                              QStringLiteral("VALOR_REJ")});

    // Audit of the loan tables.
    Emprestimo_CDS->beforeInsert = [dados](ClientDataSet &cds) {
        gravaLogSe(dados, QStringLiteral("EMPRESTIMOS"), cds, cds, 0);
    };
    EmprestPP_CDS->beforeInsert = [dados](ClientDataSet &cds) {
        gravaLogSe(dados, QStringLiteral("EMPRESTIMOS_PULA"), cds, cds, 0);
    };
    EmprestPP_CDS->afterDelete = [this, dados](ClientDataSet &cds) {
        gravaLogSe(dados, QStringLiteral("EMPRESTIMO_PULA"), cds, *Emprestimo_CDS, 2);
    };

    // In-memory lists.
    auto memoria = [&](ClientDataSet *&cds, DataSource *&ds, const QString &cdsName, const QString &dsName) {
        cds = new ClientDataSet(cdsName, this);
        ds = new DataSource(cds, this);
        ds->setObjectName(dsName);
    };
    memoria(CDS_PrintResBases, DS_PrintResBases, QStringLiteral("CDS_PrintResBases"), QStringLiteral("DS_PrintResBases"));
    CDS_PrintResBases->addFieldDef(QStringLiteral("ANO"), FieldType::String, 4);
    CDS_PrintResBases->addFieldDef(QStringLiteral("MES"), FieldType::String, 12);
    CDS_PrintResBases->addFieldDef(QStringLiteral("CODMES"), FieldType::String, 2);
    for (const char *base : {"BINSS", "BEMP", "SALMAT", "SALFAM", "INSS", "FGTS", "IRRF"})
        for (const char *parte : {"FL", "RES", "TOT"}) {
            const QString nome = QString::fromLatin1(base) + QString::fromLatin1(parte);
            CDS_PrintResBases->addFieldDef(nome, FieldType::Currency);
            CDS_PrintResBases->persistentField(nome).setDisplayFormat(FormatoValor);
        }

    memoria(CDS_DifLiq, DS_DifLiq, QStringLiteral("CDS_DifLiq"), QStringLiteral("DS_DifLiq"));
    CDS_DifLiq->addFieldDef(QStringLiteral("MATFUN"), FieldType::Integer);
    CDS_DifLiq->addFieldDef(QStringLiteral("NOME"), FieldType::String, 50);
    for (const char *c : {"LIQFOL", "LIQRDE", "DIFLIQ"}) {
        CDS_DifLiq->addFieldDef(QString::fromLatin1(c), FieldType::Currency);
        CDS_DifLiq->persistentField(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
    }

    memoria(ResumoSet_CDS, ResumoSet_DS, QStringLiteral("ResumoSet_CDS"), QStringLiteral("ResumoSet_DS"));
    ResumoSet_CDS->addFieldDef(QStringLiteral("CODSEC"), FieldType::String, 3);
    ResumoSet_CDS->addFieldDef(QStringLiteral("CODSET"), FieldType::String, 9);
    ResumoSet_CDS->addFieldDef(QStringLiteral("NOMESETOR"), FieldType::String, 40);
    ResumoSet_CDS->addFieldDef(QStringLiteral("NRFUNC"), FieldType::Integer);
    for (const char *c : {"VLBRU", "VLDES", "VLLIQ"}) {
        ResumoSet_CDS->addFieldDef(QString::fromLatin1(c), FieldType::Currency);
        ResumoSet_CDS->persistentField(QString::fromLatin1(c)).setDisplayFormat(FormatoValor);
    }

    memoria(CDS_ArqBco, DS_ArqBco, QStringLiteral("CDS_ArqBco"), QStringLiteral("DS_ArqBco"));
    const struct {
        const char *nome;
        FieldType tipo;
        int tamanho;
        const char *rotulo;
    } arqBco[] = {
        {"MATFUN", FieldType::Integer, 0, "Código"},  {"NOME", FieldType::String, 50, nullptr},
        {"CPF", FieldType::String, 11, nullptr},       {"BCOSAL", FieldType::String, 3, "Banco"},
        {"AGESAL", FieldType::String, 5, "Agência"},   {"DVAGESAL", FieldType::String, 1, "DV"},
        {"TIPOCTADEP", FieldType::String, 4, "Tipo"},  {"CTASAL", FieldType::String, 14, "Conta"},
        {"DIGCTA", FieldType::String, 1, "DV"},        {"LIQUIDO", FieldType::Currency, 0, "Líquido"},
        {"IMPRIM", FieldType::String, 1, "Creditar"},  {"LINHA", FieldType::Integer, 0, "Linha"},
        {"BRUTO", FieldType::Currency, 0, "Bruto"},    {"SETOR", FieldType::String, 9, nullptr},
        {"MESANO", FieldType::String, 6, nullptr},
    };
    for (const auto &c : arqBco) {
        const QString nome = QString::fromLatin1(c.nome);
        CDS_ArqBco->addFieldDef(nome, c.tipo, c.tamanho);
        Field &f = CDS_ArqBco->persistentField(nome);
        if (c.rotulo)
            f.setDisplayLabel(QString::fromUtf8(c.rotulo));
        if (c.tipo == FieldType::Currency) {
            f.setDisplayFormat(QStringLiteral("##,##0.00"));
            f.setDefaultValue(QVariant::fromValue(Currency()));
        }
    }
    CDS_ArqBco->persistentField(QStringLiteral("CPF")).setEditMask(QStringLiteral("000.000.000-00;0;_"));
    // The deposit list lives in memory for the whole run; each screen that fills it empties it first.
    CDS_ArqBco->createDataSet();

    // Audit snapshots, on the yearly log connection.
    cadeia(Log_CDS, Log_DS, QStringLiteral("Log_CDS"), QStringLiteral("Log_DS"),
           QStringLiteral("SELECT * FROM ESP_LOG WHERE ID_LOG= :WID"), QStringLiteral("ESP_LOG"),
           QStringLiteral("CODIGO"), M::WhereChanged, dados ? &dados->TOLV_LOG : nullptr);
}

void TDMRelat::GravaArqBco(const Currency &Valor)
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    ClientDataSet &lista = *CDS_ArqBco;
    if (!lista.active())
        lista.createDataSet();
    lista.append();
    for (const char *campo : {"AGESAL", "DVAGESAL", "BCOSAL"})
        lista.fieldByName(QLatin1String(campo)).setValue(func.fieldByName(QLatin1String(campo)).value());
    lista.fieldByName(QStringLiteral("MATFUN")).setValue(func.fieldByName(QStringLiteral("CODIGO")).value());
    for (const char *campo : {"NOME", "CTASAL", "CPF", "DIGCTA"})
        lista.fieldByName(QLatin1String(campo)).setValue(func.fieldByName(QLatin1String(campo)).value());
    lista.fieldByName(QStringLiteral("LIQUIDO")).setAsCurrency(Valor);
    lista.fieldByName(QStringLiteral("IMPRIM")).setAsString(QStringLiteral("S"));
    lista.post();
}

} // namespace zuzaz
