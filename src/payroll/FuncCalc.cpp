#include "FuncCalc.h"

#include "data/CamposObrigatorios.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "data/Regras.h"
#include "data/RegrasSalario.h"
#include "data/RotinasDatas.h"
#include "data/Sessao.h"
#include "payroll/RegrasINSS.h"
#include "payroll/SalarioNivel.h"
#include "platform/db/FbConnection.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"

#include <QFile>
#include <QFileInfo>

namespace zuzaz {

TFuncCalc_DM *FuncCalc_DM = nullptr;

TFuncCalc_DM::TFuncCalc_DM(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("FuncCalc_DM"), parent)
    , m_dados(dados)
{
    auto set = [](ClientDataSet *&cds, DataSource *&ds, Chain c) {
        cds = c.cds;
        ds = c.ds;
    };
    set(AtzBanco_CDS, AtzBanco_DS,
        namedChain(QStringLiteral("AtzBanco_CDS"), QStringLiteral("AtzBanco_DS"), dados.TOLV,
                   QStringLiteral("select * from CONTROLE_VERSAO where VERSAO = :wver and DATA_ALT = :wdat "
                                  "and HORA_ALT = :whor and TABELA = :wtab and CAMPO = :wcam"),
                   QStringLiteral("CONTROLE_VERSAO"), QStringLiteral("CODIGO")));
    set(UsuCntAcesso_CDS, UsuCntAcesso_DS,
        namedChain(QStringLiteral("UsuCntAcesso_CDS"), QStringLiteral("UsuCntAcesso_DS"), dados.TOLV,
                   QStringLiteral("select * from USUARIOS_ACESSOS where CODUSU = :wcod and MACACESSO = :wmac "
                                  "and status = 'A'"),
                   QStringLiteral("USUARIOS_ACESSOS"), QStringLiteral("CODIGO")));
    set(Calc_CDS, Calc_DS,
        namedChain(QStringLiteral("Calc_CDS"), QStringLiteral("Calc_DS"), dados.TOLV,
                   QStringLiteral("select * from CALCULOS where STATUS= 'A'"), QStringLiteral("CALCULOS"),
                   QStringLiteral("CODIGO")));
    set(UsuMod_CDS, UsuMod_DS,
        namedChain(QStringLiteral("UsuMod_CDS"), QStringLiteral("UsuMod_DS"), dados.TOLV,
                   QStringLiteral("select * from SISTEMA_MODULOS where codusu = :wcod and item < 3 "
                                  "order by sistema_modulos.item, sistema_modulos.subitem"),
                   QStringLiteral("SISTEMA_MODULOS"), QStringLiteral("CODIGO")));
    set(SetUsu_CDS, SetUsu_DS,
        namedChain(QStringLiteral("SetUsu_CDS"), QStringLiteral("SetUsu_DS"), dados.TOLV,
                   QStringLiteral("select * from SETUSU where CODUSU = :wcod"), QStringLiteral("SETUSU"), QString()));
    // No reconcile dialog: a refused holiday reaches the caller with the server's message.
    set(Feriados_CDS, Feriados_DS,
        namedChain(QStringLiteral("Feriados_CDS"), QStringLiteral("Feriados_DS"), dados.TOLV,
                   QStringLiteral("select * from FERIADOS where DATA between :di and :df order by DATA"),
                   QStringLiteral("FERIADOS"), QStringLiteral("ID_FER")));
    Feriados_CDS->persistentField(QStringLiteral("INI_FER")).setDisplayFormat(QStringLiteral("hh:mm"));
    Feriados_CDS->persistentField(QStringLiteral("FIM_FER")).setDisplayFormat(QStringLiteral("hh:mm"));
    set(SIOPECat_CDS, SIOPECat_DS,
        namedChain(QStringLiteral("SIOPECat_CDS"), QStringLiteral("SIOPECat_DS"), dados.TOLV,
                   QStringLiteral("select * from SIOPE_CAT ORDER BY DESCRICAO"), QStringLiteral("SIOPE_CAT"),
                   QStringLiteral("CODIGO")));
    set(SIOPELocal_CDS, SIOPELocal_DS,
        namedChain(QStringLiteral("SIOPELocal_CDS"), QStringLiteral("SIOPELocal_DS"), dados.TOLV,
                   QStringLiteral("select * from SIOPE_LOCAIS where CODIGO > 0 ORDER BY DESCRICAO"),
                   QStringLiteral("SIOPE_LOCAIS"), QStringLiteral("CODIGO")));
    set(ParSis_CDS, ParSis_DS,
        namedChain(QStringLiteral("ParSis_CDS"), QStringLiteral("ParSis_DS"), dados.TOLV,
                   QStringLiteral("select * from PAR_SISTEMA where codigo > 0"), QStringLiteral("PAR_SISTEMA"),
                   QStringLiteral("CODIGO")));
    set(CamposObr_CDS, CamposObr_DS,
        namedChain(QStringLiteral("CamposObr_CDS"), QStringLiteral("CamposObr_DS"), dados.TOLV,
                   QStringLiteral("select * from CAMPOS_OBRIG where TABELA = :wtb ORDER BY DESCRICAO"),
                   QStringLiteral("CAMPOS_OBRIG"), QStringLiteral("CODIGO")));
    defineTextoCodigos(CamposObr_CDS->persistentField(QStringLiteral("OBRIGA")),
                       {{QStringLiteral("S"), QStringLiteral("Sim")}}, QStringLiteral("Não"));

    INSS_CDS = new ClientDataSet(QStringLiteral("INSS_CDS"), this);
    for (const char *nome : {"f1", "f2", "f3", "f4"})
        INSS_CDS->addFieldDef(QString::fromLatin1(nome), FieldType::Currency, 4);
    INSS_CDS->createDataSet();
    INSS_DS = new DataSource(INSS_CDS, this);
    INSS_DS->setObjectName(QStringLiteral("INSS_DS"));
    set(DPVinc_CDS, DPVinc_DS,
        namedChain(QStringLiteral("DPVinc_CDS"), QStringLiteral("DPVinc_DS"), dados.TOLV,
                   QStringLiteral("select folgeral.basinss, folgeral.basirrf, folgeral.inss, folgeral.irrf, "
                                  "funcionarios.seqcpf from folgeral inner join funcionarios "
                                  "on funcionarios.codigo = folgeral.matfun and funcionarios.emp = folgeral.empresa "
                                  "where funcionarios.seqcpf = 1 and folgeral.matfun = :wmat "
                                  "and folgeral.mesano = :wmes"),
                   QString(), QString()));

    set(RdeFix_CDS, RdeFix_DS,
        namedChain(QStringLiteral("RdeFix_CDS"), QStringLiteral("RdeFix_DS"), dados.TOLV,
                   QStringLiteral("select * from RDEFIXAS where MATFUN = :wmat"), QStringLiteral("RDEFIXAS"),
                   QStringLiteral("CODIGO")));
    // Employee codes are unique within a company: the base reads the current company's items.
    set(CDS_ResForma, DS_ResForma,
        chain(QStringLiteral("ResForma"), dados.TOLV,
              QStringLiteral("select sum(rdefixas.valor) as base from rdefixas where rdefixas.matfun = :wmat "
                             "and rdefixas.empresa = :wemp and rdefixas.codrde in "
                             "(select formulas_cod.codigo from formulas_cod where formulas_cod.codref = :wcf)"),
              QString(), QString()));
    set(FormCod_TB, FormCod_DS,
        namedChain(QStringLiteral("FormCod_TB"), QStringLiteral("FormCod_DS"), dados.TOLV,
                   QStringLiteral("select * from FORMULAS_COD where CODREF = :wcod"), QString(), QString()));
    // The job of the employee in his company's salary table (wtab): the salary of his
    // level, 1 to 12 as the table holds them; any other level has no value.
    set(SalBase_TB, SalBase_DS,
        namedChain(QStringLiteral("SalBase_TB"), QStringLiteral("SalBase_DS"), dados.TOLV,
                   QStringLiteral("select funcionarios.codigo, case funcionarios.nivsal "
                                  "when 1 then cargossalarios.salario01 when 2 then cargossalarios.salario02 "
                                  "when 3 then cargossalarios.salario03 when 4 then cargossalarios.salario04 "
                                  "when 5 then cargossalarios.salario05 when 6 then cargossalarios.salario06 "
                                  "when 7 then cargossalarios.salario07 when 8 then cargossalarios.salario08 "
                                  "when 9 then cargossalarios.salario09 when 10 then cargossalarios.salario10 "
                                  "when 11 then cargossalarios.salario11 when 12 then cargossalarios.salario12 "
                                  "end as sal_base from funcionarios inner join cargossalarios "
                                  "on cargossalarios.codigo = funcionarios.funcao "
                                  "and cargossalarios.empresa = funcionarios.emp and cargossalarios.tabela = :wtab "
                                  "where funcionarios.codigo = :wcod and funcionarios.emp = :wemp"),
                   QString(), QString()));
    set(TabSal1_CDS, TabSal1_DS,
        namedChain(QStringLiteral("TabSal1_CDS"), QStringLiteral("TabSal1_DS"), dados.TOLV,
                   QStringLiteral("select * from TAB_SALARIOS where tab_salarios.matfun = :wmat "
                                  "and tab_salarios.empresa = :wemp "
                                  "and tab_salarios.data_ini <= :wdt1 and tab_salarios.data_fim >= :wdt2 "
                                  "order by tab_salarios.data_ini"),
                   QStringLiteral("TAB_SALARIOS"), QStringLiteral("CODIGO")));
    set(TabSal_CDS, TabSal_DS,
        namedChain(QStringLiteral("TabSal_CDS"), QStringLiteral("TabSal_DS"), dados.TOLV,
                   QStringLiteral("select * from TAB_SALARIOS where tab_salarios.matfun = :wmat "
                                  "and tab_salarios.empresa = :wemp order by tab_salarios.data_ini"),
                   QStringLiteral("TAB_SALARIOS"), QStringLiteral("CODIGO")));
    set(MesProc_CDS, MesProc_DS,
        namedChain(QStringLiteral("MesProc_CDS"), QStringLiteral("MesProc_DS"), dados.TOLV,
                   QStringLiteral("select * from MES_PROC order by MESANO"), QStringLiteral("MES_PROC"),
                   QStringLiteral("CODIGO")));
    // The RAT for harmful agents of a month: per SEFIP occurrence code of the released payroll
    // with an additional rate (special retirement after 15, 20 or 25 years: 12, 9 or 6 %), the
    // FGTS base of the exposed workers and that base times the rate / 100 (DIVIDE).
    set(AgNoc_CDS, AgNoc_DS,
        namedChain(QStringLiteral("AgNoc_CDS"), QStringLiteral("AgNoc_DS"), dados.TOLV,
                   QStringLiteral("select x.CODOCO, x.ALIQ, sum(x.BASFGTS) as BASFGTS,"
                                  " cast(sum(x.BASFGTS) * x.ALIQ / 100.0000 as numeric(18,4)) as DIVIDE from ("
                                  "select fu.CODOCO, f.BASFGTS, case fu.CODOCO when '02' then 12 when '06' then 12"
                                  " when '03' then 9 when '07' then 9 when '04' then 6 when '08' then 6 else 0 end"
                                  " as ALIQ from FOLGERAL f inner join FUNCIONARIOS fu"
                                  " on (fu.CODIGO = f.MATFUN and fu.EMP = f.EMPRESA)"
                                  " where f.MESANO = :wmes and f.EMPRESA = :wemp) x"
                                  " where x.ALIQ > 0 group by x.CODOCO, x.ALIQ"),
                   QString(), QString()));
    defineTextoCodigos(MesProc_CDS->persistentField(QStringLiteral("STATUS")),
                       {{QStringLiteral("P"), QStringLiteral("Processando")},
                        {QStringLiteral("F"), QStringLiteral("Fechado    ")}},
                       std::nullopt);
    defineTextoCodigos(MesProc_CDS->persistentField(QStringLiteral("ATUAL")), {{QStringLiteral("S"), QStringLiteral("Sim")}},
                       QStringLiteral("Não"));
    defineTextoCodigos(SetUsu_CDS->persistentField(QStringLiteral("IMPRIM")),
                       {{QStringLiteral("0"), QStringLiteral("Sim")}, {QStringLiteral("1"), QStringLiteral("Não")}},
                       std::nullopt);
    defineTextoCodigos(UsuMod_CDS->persistentField(QStringLiteral("LIBERADO")),
                       {{QStringLiteral("S"), QStringLiteral("Sim")}}, QStringLiteral("Não"));
}

QString TFuncCalc_DM::PadColuna(const QString &texto, const QString &modo, int largura)
{
    const QString t = texto.trimmed();
    if (t.size() >= largura)
        return t;
    const QString brancos(largura - t.size(), QLatin1Char(' '));
    return modo == QLatin1String("F") ? t + brancos : brancos + t;
}

QString TFuncCalc_DM::TipoColuna(FieldType tipo)
{
    switch (tipo) {
    case FieldType::Integer:
        return QStringLiteral("IN");
    case FieldType::Float:
    case FieldType::Currency:
        return QStringLiteral("NU");
    case FieldType::Date:
        return QStringLiteral("D2");
    case FieldType::DateTime:
        return QStringLiteral("DT");
    default:
        return QStringLiteral("ST");
    }
}

Currency TFuncCalc_DM::SalarioNoMes()
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (!f.active() || f.isEmpty())
        return SalarioNoMes(0);
    return SalarioNoMes(int(f.fieldByName(QStringLiteral("CODIGO")).asInteger()));
}

Currency TFuncCalc_DM::SalarioNoMes(int matFun)
{
    const QString mesAno = sessao().MesAno;
    PrimeiroDiaMes = QDate(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
    UltimoDiaMes = PrimeiroDiaMes.isValid() ? PrimeiroDiaMes.addDays(DiasNoMes(PrimeiroDiaMes) - 1) : QDate();
    ClientDataSet &t = *TabSal1_CDS;
    t.close();
    t.paramByName(QStringLiteral("wmat")).setAsInteger(matFun);
    t.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    t.paramByName(QStringLiteral("wdt1")).setAsDate(PrimeiroDiaMes);
    t.paramByName(QStringLiteral("wdt2")).setAsDate(UltimoDiaMes);
    t.open();
    if (t.isEmpty())
        return Currency();
    t.first();
    return t.fieldByName(QStringLiteral("VALOR")).asCurrency();
}

Currency TFuncCalc_DM::CalculaFixos(int matFun, int dias)
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    SalarioNivelAtual = Currency();
    if (f.active() && !f.isEmpty()) {
        const QString cargo = f.fieldByName(QStringLiteral("FUNCAO")).asString().trimmed();
        SalarioNivelAtual = salarioDoNivel(AbreCargoTabela(m_dados, cargo),
                                           int(f.fieldByName(QStringLiteral("NIVSAL")).asInteger()));
    }
    return SalarioNivelFixos(m_dados, matFun, dias);
}

Currency TFuncCalc_DM::BaseFormula(const QString &codigo)
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    const qint64 matFun = f.active() && !f.isEmpty() ? f.fieldByName(QStringLiteral("CODIGO")).asInteger() : 0;
    ClientDataSet &base = *CDS_ResForma;
    base.close();
    base.paramByName(QStringLiteral("wmat")).setAsInteger(matFun);
    base.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    base.paramByName(QStringLiteral("wcf")).setAsString(codigo);
    base.open();
    Currency resultado = base.isEmpty() ? Currency() : base.fieldByName(QStringLiteral("BASE")).asCurrency();
    const db::QueryResult salario = m_dados.TOLV.connection().execute(
        QStringLiteral("select codigo from formulas_cod where codref = ? and codigo = '101'"), {codigo});
    if (!salario.rows.empty())
        resultado += SalarioNivelAtual;
    return resultado;
}

void TFuncCalc_DM::MarcaSetores(int marca, const QString &codigo, int empresa)
{
    ClientDataSet &geral = *m_dados.CDS_Geral;
    geral.close();
    QString sql = QStringLiteral("update setores set setores.imprim = :wmarca where 1 = 1");
    if (empresa > 0)
        sql += QStringLiteral(" and empresa = :wemp");
    if (codigo != QLatin1String("T  "))
        sql += codigo.size() == 9 ? QStringLiteral(" and codigo = :wcod")
                                  : QStringLiteral(" and Substring(codigo from 1 for 3) = cast(:wcod as varchar(255))");
    geral.setCommandText(sql);
    geral.paramByName(QStringLiteral("wmarca")).setAsInteger(marca);
    if (empresa > 0)
        geral.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    if (codigo != QLatin1String("T  "))
        geral.paramByName(QStringLiteral("wcod")).setAsString(codigo);
    geral.execute();
}

void TFuncCalc_DM::MarcaSetUsu(int marca, const QString &codigo)
{
    ClientDataSet &geral = *m_dados.CDS_Geral;
    geral.close();
    QString sql = QStringLiteral("update setusu set setusu.imprim = :wmarca where codusu = :wusu");
    if (codigo != QLatin1String("T  "))
        sql += codigo.size() == 9 ? QStringLiteral(" and codigo = :wcod")
                                  : QStringLiteral(" and Substring(codigo from 1 for 3) = cast(:wcod as varchar(255))");
    geral.setCommandText(sql);
    geral.paramByName(QStringLiteral("wmarca")).setAsInteger(marca);
    geral.paramByName(QStringLiteral("wusu")).setAsInteger(sessao().CodUsuario);
    if (codigo != QLatin1String("T  "))
        geral.paramByName(QStringLiteral("wcod")).setAsString(codigo);
    geral.execute();
}

Currency TFuncCalc_DM::ValorFormulaLote()
{
    ClientDataSet &lote = *m_dados.CDS_Lotes;
    if (!lote.active() || lote.isEmpty())
        return Currency();
    const int matFun = int(lote.fieldByName(QStringLiteral("MATFUN")).asInteger());
    const QString codrde = lote.fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    const QString mesAno = lote.fieldByName(QStringLiteral("MESANO")).asString().trimmed();
    const Currency quantidade = Currency::fromInt(lote.fieldByName(QStringLiteral("QUANT")).asInteger());
    const int empresa = sessao().CodEmpresa;

    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    if (!func.active()) {
        func.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
        func.open();
    }
    func.setIndexFieldNames(QStringLiteral("CODIGO"));
    if (!func.findKey({matFun}))
        return Currency();
    ClientDataSet &salBase = *SalBase_TB;
    salBase.close();
    salBase.paramByName(QStringLiteral("wcod")).setAsInteger(matFun);
    salBase.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    salBase.paramByName(QStringLiteral("wtab")).setAsInteger(sessao().NumTabSalarios);
    salBase.open();

    ClientDataSet formula(QStringLiteral("FormulaLote"));
    formula.setConnection(&m_dados.TOLV.connection());
    formula.setCommandText(QStringLiteral("select * from formulas where codrde = :wcod"));
    formula.paramByName(QStringLiteral("wcod")).setAsString(codrde);
    formula.open();
    if (formula.recordCount() != 1)
        return Currency();

    db::Connection &c = m_dados.TOLV.connection();
    const qint64 baseCalc = formula.fieldByName(QStringLiteral("BASE_CALC")).asInteger();
    if (baseCalc == 0 || baseCalc == 2) {
        const db::QueryResult folha = c.execute(
            QStringLiteral("select salmes, bruto from folmes where matfun = ? and empresa = ? and mesano = ?"),
            {matFun, empresa, mesAno});
        const Currency base = folha.rows.empty()
                                  ? Currency()
                                  : Currency::fromVariant(folha.rows[0][baseCalc == 0 ? 0 : 1]).value_or(Currency());
        return ValorFormula(m_dados, formula, base, quantidade);
    }
    if (baseCalc == 1)
        return ValorFormula(m_dados, formula, sessao().SalarioMinimo, quantidade);
    if (baseCalc != 3)
        return Currency();

    ClientDataSet &componentes = *FormCod_TB;
    componentes.close();
    componentes.paramByName(QStringLiteral("wcod")).setAsString(codrde);
    componentes.open();
    Currency fixos;
    if (!componentes.isEmpty())
        SalarioNivelFixos(m_dados, matFun, 30);
    for (componentes.first(); !componentes.eof(); componentes.next()) {
        const db::QueryResult r = c.execute(
            QStringLiteral("SELECT SUM(VALOR) FROM RDEFIXAS WHERE MATFUN = ? AND NUMVEZ < OCORRE AND EMPRESA = ? "
                           "AND CODRDE = ?"),
            {matFun, empresa, componentes.fieldByName(QStringLiteral("CODIGO")).asString().trimmed()});
        if (!r.rows.empty())
            fixos += Currency::fromVariant(r.rows[0][0]).value_or(Currency());
    }
    const Currency salario = salBase.isEmpty() ? Currency() : salBase.fieldByName(QStringLiteral("SAL_BASE")).asCurrency();
    const qint64 operacao = formula.fieldByName(QStringLiteral("BASE_OPERACAO")).asInteger();
    if (operacao != 0 && operacao != 2)
        return Currency();
    return ValorFormula(m_dados, formula, salario + fixos, quantidade);
}

void TFuncCalc_DM::LogErroImporta(int matFun, const QString &codigoOutro, const QString &observacao,
                                  const QString &mesAno, const QString &codrde)
{
    if (!DadosTerc)
        return;
    ClientDataSet &erros = *DadosTerc->ErrosImp_CDS;
    if (!erros.active()) {
        erros.paramByName(QStringLiteral("wmat")).setAsInteger(matFun);
        erros.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
        erros.open();
    }
    erros.append();
    erros.fieldByName(QStringLiteral("CODRDE")).setAsString(codrde);
    erros.fieldByName(QStringLiteral("COD_OUT")).setAsString(codigoOutro);
    erros.fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFun);
    erros.fieldByName(QStringLiteral("MESANO")).setAsString(mesAno);
    erros.fieldByName(QStringLiteral("OBSERVACAO")).setAsString(observacao);
    erros.post();
    erros.applyUpdates(0);
    erros.refresh();
}

Currency TFuncCalc_DM::CalcINSSProgressivo(const Currency &base)
{
    return CalculaINSSProgressivo(*this, base, funcionarioINSS(m_dados, tabelasDaExecucao));
}

Currency CalculaINSSProgressivo(TFuncCalc_DM &calc, const Currency &base, const FuncionarioINSS &func)
{
    const ResultadoINSS r = inssProgressivo(base, tabelaINSS(*calc.dados().CDS_Parametros), func);
    ClientDataSet &tiers = *calc.INSS_CDS;
    if (tiers.state() == DataSetState::Insert || tiers.state() == DataSetState::Edit)
        tiers.cancel();
    tiers.emptyDataSet();
    if (r.parcelas) {
        tiers.append();
        for (int n = 0; n < 4; ++n)
            if (const auto &f = r.parcelas->f[size_t(n)])
                tiers.field(n).setAsCurrency(*f);
        tiers.post();
    }
    return r.valor;
}

bool TFuncCalc_DM::ChecaCamposObrig(const QString &tabela, ClientDataSet &registro)
{
    return zuzaz::ChecaCamposObrig(*CamposObr_CDS, tabela, registro);
}

bool TFuncCalc_DM::ChecaCampoObrig(const QString &tabela, const QString &campo, const QString &tipo,
                                   const QString &valor)
{
    return zuzaz::ChecaCampoObrig(*CamposObr_CDS, tabela, campo, tipo, valor);
}

TFuncCalc_DM::~TFuncCalc_DM()
{
    if (FuncCalc_DM == this)
        FuncCalc_DM = nullptr;
}

namespace {

std::function<bool(const QString &)> &remocaoArquivo()
{
    static std::function<bool(const QString &)> remove;
    return remove;
}

} // namespace

bool TFuncCalc_DM::ApagaArquivo(const QString &arquivo)
{
    const QString local = paths::mapPath(arquivo);
    if (!QFileInfo::exists(local))
        return true;
    const bool removido = remocaoArquivo() ? remocaoArquivo()(local) : QFile::remove(local);
    if (!removido && QFileInfo::exists(local)) {
        ShowMessage(QStringLiteral("Não foi possivel excluir o arquivo - ") + arquivo);
        return false;
    }
    return true;
}

void TFuncCalc_DM::defineRemocaoArquivo(std::function<bool(const QString &)> remove)
{
    remocaoArquivo() = std::move(remove);
}

void TFuncCalc_DM::EnviaEmailMonitor(const QString &para, const QString &assunto, const QString &texto,
                                     const QString &anexo)
{
    if (enviaEmailMonitor)
        enviaEmailMonitor(para, assunto, texto, anexo);
}

Currency TFuncCalc_DM::TotalAgNoc(const QString &mesAno, int empresa)
{
    ClientDataSet &ag = *AgNoc_CDS;
    ag.close();
    ag.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    ag.paramByName(QStringLiteral("wemp")).setAsInteger(empresa);
    ag.open();
    Currency total;
    for (ag.first(); !ag.eof(); ag.next())
        total += ag.fieldByName(QStringLiteral("DIVIDE")).asCurrency();
    return total;
}

} // namespace zuzaz
