#include "CalculoMes.h"

#include "data/Dados.h"
#include "data/ParametrosSistema.h"
#include "data/RegrasSalario.h"
#include "data/RotinasDatas.h"
#include "data/Sessao.h"
#include "data/RegrasIRRF.h"
#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoFolha.h"
#include "payroll/DescontosMes.h"
#include "payroll/ExtrasMes.h"
#include "payroll/FuncCalc.h"
#include "payroll/LeituraAntecipadaCalculo.h"
#include "payroll/RegrasINSS.h"
#include "payroll/RevisaoDecimo.h"
#include "payroll/SalarioNivel.h"
#include "payroll/SituacaoMes.h"
#include "payroll/TempoServico.h"
#include "payroll/Vinculos.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/ui/Prompter.h"

#include <algorithm>

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

Currency moeda(const QVariant &v)
{
    return Currency::fromVariant(v).value_or(Currency());
}

bool noMes(const QDate &data, const QString &mesAno)
{
    return data.isValid() && data.toString(QStringLiteral("MMyyyy")) == mesAno;
}

// The item kind of an occurrence: 3 accident and illness, 2 maternity, 0 any other.
int tipoDaOcorrencia(int codigo)
{
    switch (codigo) {
    case 113:
    case 116:
        return 3;
    case 115:
        return 2;
    default:
        return 0;
    }
}

const Currency trinta = Currency::fromInt(30);

// The dataset is open on the statement with the employee's code in the parameter.
bool abertoCom(ClientDataSet &cds, const QString &texto, const char *parametro, int matFun)
{
    return cds.active() && cds.state() == DataSetState::Browse && cds.changeCount() == 0 &&
           cds.commandText() == texto &&
           cds.paramByName(QString::fromLatin1(parametro)).value().toInt() == matFun;
}

} // namespace

QString textoFeriasNaoLiberadas(int matFun, const QString &nome)
{
    return QStringLiteral("Férias do Funcionário - ") + QString::number(matFun) + QStringLiteral(" - ") + nome +
           QStringLiteral(" Não Foi liberada Calculo Interrompido");
}

CalculoMes::CalculoMes(TDMDados &dados, TFuncCalc_DM &calc) : m_dados(dados), m_calc(calc), m_lanca(dados)
{
    m_lanca.ReleItem = false;
}

QString CalculoMes::parametroSistema(const QString &parId)
{
    ClientDataSet &par = *m_calc.ParSis_CDS;
    if (!par.active())
        par.open();
    if (!par.locate(QStringLiteral("PAR_ID"), {ChaveParametro(parId)}))
        return QString();
    return campo(par, "PAR_VALOR").asString().trimmed();
}

bool CalculoMes::admitidoNoMesDepoisDoDia1() const
{
    const QDate admissao = campo(*m_dados.CDS_Funcionarios, "ADMISSAO").asDate();
    return noMes(admissao, sessao().MesAno) && admissao.day() != 1;
}

void CalculoMes::abreOcorrencias(int matFun)
{
    ClientDataSet &oco = *m_dados.CDS_Ocorrencias;
    const QString texto = QStringLiteral("SELECT * FROM OCORRENCIAS WHERE STATUS=0 AND CODIGO > 100 "
                                         "AND EMPRESA= :WEMP AND MATFUN= :WFUN");
    if (!situacaoLida || !abertoCom(oco, texto, "WFUN", matFun)) {
        oco.close();
        oco.setCommandText(texto);
        oco.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
        oco.paramByName(QStringLiteral("WFUN")).setAsInteger(matFun);
        oco.open();
    }
    ocorrenciasAbertas = oco.recordCount();
    oco.first();
    codigoOcorrencia = oco.isEmpty() ? 0 : int(campo(oco, "CODIGO").asInteger());
    tipoOcorrencia = tipoDaOcorrencia(codigoOcorrencia);
}

// The vacation receipt touching the month: its items of the month, the total of its
// earnings and the net paid in advance. False when the receipt is not released.
bool CalculoMes::feriasDoMes(int matFun)
{
    const QString mesAno = sessao().MesAno;
    ClientDataSet &rec = *m_dados.CDS_Ferias;
    const QString texto = QStringLiteral("SELECT * FROM RECFER WHERE MATFUN= :WMAT AND EMPRESA= :WEMPRESA "
                                         "AND (MESPER1= :WMES OR MESPER2= :WMES) ORDER BY INIG01");
    if (!situacaoLida || !abertoCom(rec, texto, "WMAT", matFun)) {
        rec.close();
        rec.setCommandText(texto);
        rec.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
        rec.paramByName(QStringLiteral("WEMPRESA")).setAsInteger(sessao().CodEmpresa);
        rec.paramByName(QStringLiteral("WMES")).setAsString(mesAno);
        rec.open();
    }
    if (rec.recordCount() != 1)
        return true;
    rec.first();
    if (campo(rec, "SITREC").asInteger() != 2)
        return false;

    ferias = true;
    valorFerias = Currency();
    Currency diasValor;

    struct Periodo {
        bool noMes;
        const char *valor, *dias, *diasTrab, *inicio, *liquido;
    };
    const Periodo periodos[2] = {
        {campo(rec, "MESPER1").asString().trimmed() == mesAno, "VALOR01", "DIAS01", "DIASTRAB_INI", "INIG01",
         "LIQU01"},
        {campo(rec, "MESPER2").asString().trimmed() == mesAno, "VALOR02", "DIAS02", "DIASTRAB_FIM", "INIG02",
         "LIQU02"},
    };

    const auto itens = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT CODRDE, VALOR01, VALOR02 FROM RDEFER WHERE MATFUN = ? AND EMPRESA = ? "
                       "AND INIG01 = ? ORDER BY CODRDE"),
        {matFun, sessao().CodEmpresa, campo(rec, "INIG01").asDate()});
    for (const auto &item : itens.rows) {
        const QString codigo = item[0].toString().trimmed();
        const int cod = codigo.toInt();
        for (int p = 0; p < 2; ++p) {
            if (!periodos[p].noMes)
                continue;
            const Currency valor = moeda(item[1 + p]);
            dias.diasTrabalhados = int(campo(rec, periodos[p].diasTrab).asInteger());
            if (cod == 120 || cod == 121 || cod == 502)
                m_lanca.LancaRde(matFun, 0, 1, codigo, diasValor, valor);
            else if (cod == 506)
                m_lanca.LancaRde(matFun, 0, 1, QStringLiteral("501"), diasValor, valor);
            else if (cod < 502) {
                valorFerias += valor;
                diasValor = Currency::fromInt(campo(rec, periodos[p].dias).asInteger());
            } else if (cod > 506)
                m_lanca.LancaRde(matFun, 0, 1, codigo, diasValor, valor);
        }
    }
    for (const Periodo &p : periodos)
        if (p.noMes)
            m_lanca.LancaRde(matFun, 0, 1, QStringLiteral("133"), Currency::fromInt(campo(rec, p.dias).asInteger()),
                             valorFerias);
    if (parametroSistema(QStringLiteral("DESC_FERIAS")) == QLatin1String("S"))
        for (const Periodo &p : periodos)
            if (noMes(campo(rec, p.inicio).asDate(), mesAno))
                m_lanca.LancaRde(matFun, 0, 1, QStringLiteral("521"),
                                 Currency::fromInt(campo(rec, p.dias).asInteger()), campo(rec, p.liquido).asCurrency());
    return true;
}

// A terminated employee (CODAFT 1 to 99) leaves the month unless the client database
// admits terminated employees in the payroll.
bool CalculoMes::foraDaFolha(int matFun)
{
    const qint64 codaft = campo(*m_dados.CDS_Funcionarios, "CODAFT").asInteger();
    if (codaft < 1 || codaft > 99 || sessao().PermiteIncDesligado == QLatin1String("S"))
        return false;
    m_lanca.AtualizaCabecalho();
    m_dados.TOLV.connection().execute(
        QStringLiteral("DELETE FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
        {matFun, sessao().MesAno, sessao().CodEmpresa});
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.deleteRecord();
    if (!fol.autoApply())
        fol.applyUpdates(0);
    return true;
}

void CalculoMes::calculaSalarioBase()
{
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const qint64 tipo = campo(func, "TIPO_SALARIO").asInteger();
    // Every kind but the salary by period takes the level salary of the employee's job,
    // so that no value of the employee calculated before is carried over.
    salarioBase = Currency();
    const CargoTabela &cargo = cargoDaTabela(campo(func, "FUNCAO").asString());
    m_cargaHoraria = cargo.existe ? cargo.cargaHoraria : 0;
    if (tipo == 7)
        salarioBase = m_calc.SalarioNoMes(int(campo(func, "CODIGO").asInteger()));
    else
        salarioBase = cargo.salario(int(campo(func, "NIVSAL").asInteger()));
    if (tipo == 5 && m_cargaHoraria > 0 && codigoOcorrencia != 115)
        salarioBase = (salarioBase / m_cargaHoraria) * campo(*m_dados.CDS_FolMes, "DIASTRAB").asCurrency();
}

void CalculoMes::diasDaAdmissao()
{
    if (!admitidoNoMesDepoisDoDia1())
        return;
    const QDate admissao = campo(*m_dados.CDS_Funcionarios, "ADMISSAO").asDate();
    if (parametroSistema(QStringLiteral("NA_ADM")) == QLatin1String("S")) {
        dias.diasTrabalhados = 32 - admissao.day();
        return;
    }
    dias.diasTrabalhados = 31 - admissao.day();
    ClientDataSet &emp = *m_dados.CDS_Empresa;
    if (!emp.active())
        emp.open();
    if (emp.locate(QStringLiteral("CODIGO"), {sessao().CodEmpresa}) && campo(emp, "PG31DIASADM").asInteger() != 0)
        dias.diasTrabalhados = DiasNoMes(admissao) - admissao.day();
}

// The one open leave: the header's totals zeroed, the days of the leave and its FGTS
// base. False when the leave pays no day and the calculation ends.
bool CalculoMes::afastamento(int matFun)
{
    if (ocorrenciasAbertas != 1)
        return true;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    ClientDataSet &oco = *m_dados.CDS_Ocorrencias;
    oco.first();
    const int diasPg = int(campo(oco, "DIAS_PG").asInteger());
    const int diasFgts = int(campo(oco, "DIAS_FGTS").asInteger());
    const int diasInss = int(campo(oco, "DIAS_INSS").asInteger());
    dias.diasTrabalhados = diasPg;
    dias.diasAfastamento = int(campo(oco, "DIAS_PGAFT").asInteger());
    dias.tipoAfastamento = tipoDaOcorrencia(codigoOcorrencia);
    Currency baseFgts;
    // The FGTS deposit goes on through an interruption the law names (Lei 8.036/1990 art. 15
    // §5º; Decreto 99.684/1990 art. 28: military service, work accident, maternity, the
    // first 15 days of an illness). An illness leave's days after the fifteenth are paid by
    // the INSS and an unpaid leave suspends the contract: neither carries an FGTS base of
    // its own, so the month's base is its items' (the days the employer paid).
    const bool fgtsNoAfastamento = codigoOcorrencia != 116 && codigoOcorrencia != 118;
    if (fgtsNoAfastamento && (codigoOcorrencia == 113 || diasFgts > 0) && (diasFgts > 0 || diasInss > 0)) {
        valorizaFixos(matFun, diasFgts);
        const auto soma = m_dados.TOLV.connection().execute(
            QStringLiteral("SELECT SUM(F.VALOR) FROM RDEFIXAS F JOIN TABREMDESC T ON T.CODIGO = F.CODRDE "
                           "AND T.EMPRESA = F.EMPRESA WHERE F.MATFUN = ? AND F.EMPRESA = ? AND F.NUMVEZ < F.OCORRE "
                           "AND F.CODRDE < '501' AND T.FGTS = 'S'"),
            {matFun, sessao().CodEmpresa});
        baseFgts = (soma.rows.empty() ? Currency() : moeda(soma.rows[0][0])) + salarioBase.proRata(diasFgts);
    }
    m_lanca.AtualizaCabecalho();
    fol.edit();
    for (const char *total : {"BASIRRF", "BRUTO", "DESCTO", "BASEXT", "LIQUIDO", "BASINSS", "BASEMP", "BASFGTS"})
        campo(fol, total).setAsCurrency(Currency());
    campo(fol, "BASFGTS").setAsCurrency(baseFgts);
    fol.post();
    if (!fol.autoApply())
        fol.applyUpdates(0);
    baseFGTSAfastamento = campo(fol, "BASFGTS").asCurrency();
    return !(diasPg == 0 && codigoOcorrencia != 113 && dias.diasAfastamento == 0);
}

void CalculoMes::lancaSalario(int matFun)
{
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const QString codigo = campo(func, "PROLABORE").asString().trimmed().isEmpty()
                               ? QStringLiteral("101")
                               : campo(func, "PROLABORE").asString().trimmed();
    const qint64 tipo = campo(func, "TIPO_SALARIO").asInteger();
    if (temAcordoNoMes && dias.diasTrabalhados < 30)
        dias.diasTrabalhados = 30;
    const bool temRecibo = !m_dados.CDS_Ferias->isEmpty();
    const Currency trabalhados = Currency::fromInt(dias.diasTrabalhados);
    bool salarioComum = false;  // the last write is the kind-0 salary item
    if (codigoOcorrencia == 113 || codigoOcorrencia == 115 || codigoOcorrencia == 116) {
        // The days worked under kind 0 and the leave days under the leave's kind; when the
        // writer stores both under one kind (maternity rule), one item pays all the days.
        if (dias.diasTrabalhados > 0 && dias.diasAfastamento > 0 &&
            m_lanca.TipoGravado(codigo, 0) == m_lanca.TipoGravado(codigo, tipoOcorrencia)) {
            m_lanca.LancaRde(matFun, 1, 0, codigo, Currency::fromInt(dias.diasTrabalhados + dias.diasAfastamento),
                             salarioBase);
        } else {
            m_lanca.LancaRde(matFun, 1, 0, codigo, trabalhados, salarioBase);
            m_lanca.LancaRde(matFun, 1, tipoOcorrencia, codigo, Currency::fromInt(dias.diasAfastamento), salarioBase);
        }
    } else if (tipo == 1 || tipo == 7) {
        m_lanca.LancaRde(matFun, 1, 0, codigo, trabalhados, salarioBase);
        salarioComum = true;
    } else if (tipo == 5) {
        if (!temRecibo)
            m_lanca.LancaRde(matFun, 0, 0, codigo, campo(*m_dados.CDS_FolMes, "DIASTRAB").asCurrency(), salarioBase);
        else
            m_lanca.LancaRde(matFun, 1, 0, codigo, trabalhados, salarioBase);
        salarioComum = true;
    }
    salarioMesFerias = Currency();
    if (!temRecibo || !salarioComum || codigo != QLatin1String("101"))
        return;
    ClientDataSet &emp = *m_dados.CDS_Empresa;
    if (!emp.active())
        emp.open();
    if (!emp.locate(QStringLiteral("CODIGO"), {sessao().CodEmpresa}) ||
        campo(emp, "VTPROPFERIAS").asString().trimmed() != QLatin1String("S"))
        return;
    const auto v = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT SUM(VALOR) FROM RDEMES WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ? "
                       "AND CODRDE = '101' AND TIPORDE = 0"),
        {matFun, sessao().MesAno, sessao().CodEmpresa});
    salarioMesFerias = v.rows.empty() ? Currency() : moeda(v.rows[0][0]);
}

const CargoTabela &CalculoMes::cargoDaTabela(const QString &codigo)
{
    const Sessao &s = sessao();
    if (TabelasDaExecucao *tabelas = m_calc.tabelasDaExecucao)
        return tabelas->cargo(s.CodEmpresa, s.NumTabSalarios, codigo);
    // the blanks on the right do not count when the database compares the code
    QString chave = codigo;
    while (chave.endsWith(QLatin1Char(' ')))
        chave.chop(1);
    if (!m_cargo || m_cargo->first != chave)
        m_cargo.emplace(chave, LeCargoTabela(m_dados.TOLV.connection(), s.CodEmpresa, s.NumTabSalarios, codigo));
    return m_cargo->second;
}

Currency CalculoMes::valorizaFixos(int matFun, int dias)
{
    ClientDataSet &f = *m_dados.CDS_Funcionarios;
    if (!f.active() || f.isEmpty())
        return SalarioNivelFixos(m_dados, matFun, dias);
    const Currency salarioNivel =
        cargoDaTabela(campo(f, "FUNCAO").asString().trimmed()).salario(int(campo(f, "NIVSAL").asInteger()));
    return SalarioNivelFixos(m_dados, matFun, dias, salarioNivel);
}

void CalculoMes::lancaFixos(int matFun)
{
    valorizaFixos(matFun, 30);
    // The employee's items still running, read once: first those valued on amounts, then the
    // formula items (INCIDE "D"), valued on the month's items the first ones wrote. Posting
    // writes pay items of the month (and, by their trigger, the header's totals), never a
    // fixed item, so the formula items are those a read after the posting would give. The
    // database says which row is a formula item (its own comparison of INCIDE), and each set
    // is walked under a filter, in the read's order. The order matters: of two items of the
    // same code and kind, the one posted last is the month's item. A read of one set alone
    // walks IDX_RDEFIXAS_FUNC on the employee (no sort), which gives the items of the same
    // code in the index's order of their rows; the read of both takes that walk by its plan,
    // and leaving the other set's rows out keeps the order of the rest: the same ties.
    ClientDataSet &fixos = *m_calc.RdeFix_CDS;
    fixos.close();
    fixos.setCommandText(TextoFixosLancados());
    fixos.paramByName(QStringLiteral("wmat")).setAsInteger(matFun);
    fixos.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    fixos.open();

    struct Conjunto {
        ClientDataSet &d;
        const bool filtrado = d.filtered();
        ~Conjunto()
        {
            try {
                d.setOnFilterRecord(nullptr);
                d.setFiltered(filtrado);
            } catch (...) {
                // a row left in edit by a failure: the run's rollback closes the dataset
            }
        }
        void mostra(bool formulas)
        {
            d.setFiltered(true);
            d.setOnFilterRecord([formulas](ClientDataSet &f) {
                return (f.fieldByName(QStringLiteral("FORMULA_FIXA")).asInteger() == 1) == formulas;
            });
            d.first();
        }
    } conjunto{fixos};

    conjunto.mostra(false);
    LancaFixa(m_dados, m_lanca, fixos, dias);
    m_lanca.Parcela = QStringLiteral("000000");

    conjunto.mostra(true);
    // A formula item is valued on the month's items, which already pay the days of the
    // month (the days worked and the leave days): its value is brought back to the
    // 30-day month, so that LancaFixa's proration, like every fixed item's, is the only
    // one (10 % of a salary item of 1000,00 for 10 days pays 100,00).
    const int diasPagos = dias.diasTrabalhados + dias.diasAfastamento;
    for (fixos.first(); !fixos.eof(); fixos.next()) {
        const auto base = BaseFormulaMes(m_dados, campo(fixos, "CODRDE").asString(), matFun, sessao().MesAno);
        if (!base)
            continue;
        Currency valor = base->percent(campo(fixos, "VALRDE").asCurrency());
        if (diasPagos > 0)
            valor = valor.mulDiv(30, diasPagos);
        fixos.edit();
        campo(fixos, "VALOR").setAsCurrency(valor);
        fixos.post();
        if (!fixos.autoApply())
            fixos.applyUpdates(0);
    }
    fixos.first();
    LancaFixa(m_dados, m_lanca, fixos, dias);
}

void CalculoMes::lancaExtras(int matFun)
{
    const Sessao &s = sessao();
    ClientDataSet &ext = *m_dados.CDS_ExtMes;
    ext.close();
    ext.setCommandText(QStringLiteral("select * from EXTMES where empresa= :wemp and mesano= :wmes "
                                      "and matfun= :wmat and status = 9"));
    ext.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    ext.paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    ext.paramByName(QStringLiteral("wmat")).setAsInteger(matFun);
    ext.open();
    m_extrasDoMes = ext.recordCount() == 1;
    if (!m_extrasDoMes)
        return;
    ext.first();

    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    Currency referencia;
    if (admitidoNoMesDepoisDoDia1()) {
        referencia = salarioBase + m_dados.SomaFixos(matFun, salarioBase);
    } else {
        ClientDataSet &base = *m_calc.SalBase_TB;
        base.close();
        base.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
        base.paramByName(QStringLiteral("wcod")).setAsInteger(matFun);
        base.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        base.open();
        if (!base.isEmpty())
            referencia = campo(base, "SAL_BASE").asCurrency();
        const auto fixas = m_dados.TOLV.connection().execute(
            QStringLiteral("SELECT SUM(F.VALRDE) FROM RDEFIXAS F JOIN TABREMDESC T ON T.CODIGO = F.CODRDE "
                           "AND T.EMPRESA = F.EMPRESA WHERE F.MATFUN = ? AND F.EMPRESA = ? AND T.EXTRA = 'S'"),
            {matFun, s.CodEmpresa});
        if (!fixas.rows.empty())
            referencia += moeda(fixas.rows[0][0]);
    }
    // An employee without a working-hours figure has no hour value (and no division by 0).
    const qint64 jornada = campo(func, "JORNADA").asInteger();
    const Currency valorDia = referencia / 30;
    const Currency valorHora = jornada > 0 ? referencia / jornada : Currency();

    ClientDataSet &emp = *m_dados.CDS_Empresa;
    if (!emp.active())
        emp.open();
    (void)emp.locate(QStringLiteral("CODIGO"), {s.CodEmpresa});
    const Currency hsNoturnas = campo(emp, "QTDHSNOTDIA").asCurrency();
    const Currency taxa1 = valorHora + valorHora.percent(campo(emp, "EXTR110").asCurrency());
    const Currency taxa2 = valorHora + valorHora.percent(campo(emp, "EXTR125").asCurrency());
    const Currency vinte = *Currency::parse(QStringLiteral("0.2"));
    const int tipo = dias.tipoAfastamento;

    const Currency qtdAdc = campo(ext, "QTDADC").asCurrency();
    const Currency noturno = hsNoturnas > Currency() ? qtdAdc * hsNoturnas * valorHora
                                                     : (qtdAdc * valorDia).percent(Currency::fromInt(20));
    m_lanca.LancaRde(matFun, 0, tipo, QStringLiteral("111"), qtdAdc, noturno);
    const Currency qtdRsr = campo(ext, "QTDRSR").asCurrency();
    m_lanca.LancaRde(matFun, 0, tipo, QStringLiteral("112"), qtdRsr, qtdRsr * valorDia * 2);

    const Currency qtdExt = campo(ext, "QTDEXT").asCurrency();
    if (qtdExt > Currency())
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("110"), qtdExt, taxa1 * qtdExt);
    const Currency qtdExt1 = campo(ext, "QTDEXT1").asCurrency();
    if (qtdExt1 > Currency())
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("125"), qtdExt1, taxa2 * qtdExt1);
    const Currency qtAdcHs = campo(ext, "QTADCHS").asCurrency();
    if (qtAdcHs > Currency())
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("117"), qtAdcHs, qtAdcHs * valorHora * vinte);
    const Currency qtAdcH1 = campo(ext, "QTADCH1").asCurrency();
    if (qtAdcH1 > Currency())
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("118"), qtAdcH1, qtAdcH1 * taxa2 * vinte);
    const Currency dsr = campo(ext, "DSR").asCurrency();
    if (dsr > Currency() && campo(func, "PGDSR").asInteger() == 0)
        m_lanca.LancaRde(matFun, 0, tipo, QStringLiteral("119"), dsr, dsr * valorHora * vinte);

    ext.edit();
    campo(ext, "VALATZ").setAsCurrency(jornada > 0 ? salarioBase / jornada * campo(ext, "QTDATZ").asCurrency()
                                                   : Currency());
    ext.post();
    if (!ext.autoApply())
        ext.applyUpdates(0);
}

void CalculoMes::lancaTempoServico(int matFun)
{
    const Currency tempoSer = campo(*m_dados.CDS_Funcionarios, "TEMPOSER").asCurrency();
    if (!(tempoSer > Currency()))
        return;
    // Both parts are paid, as the salary's: the days worked under kind 0, the leave days
    // under the leave's kind; one item holds both when the writer stores them under one
    // kind (no leave kind, or the maternity rule).
    const QString codigo = QStringLiteral("105");
    const int tipo = dias.tipoAfastamento;
    const Currency trabalhados = CalculaTempoServico(m_dados, 30, dias.diasTrabalhados, salarioBase);
    const Currency afastados = CalculaTempoServico(m_dados, 30, dias.diasAfastamento, salarioBase);
    if (trabalhados > Currency() && afastados > Currency() &&
        m_lanca.TipoGravado(codigo, 0) == m_lanca.TipoGravado(codigo, tipo)) {
        m_lanca.LancaRde(matFun, 0, 0, codigo, tempoSer, trabalhados + afastados);
        return;
    }
    m_lanca.LancaRde(matFun, 0, 0, codigo, tempoSer, trabalhados);
    m_lanca.LancaRde(matFun, 0, tipo, codigo, Currency::fromInt(dias.diasAfastamento), afastados);
}

CalculoMes::Fim CalculoMes::CalcNovo()
{
    const Fim fim = CalculaProventos();
    if (fim == Fim::Continua)
        CalculaDescontos();
    else if (fim == Fim::AfastadoSemDias)
        limpaImpostosPendentes(int(campo(*m_dados.CDS_FolMes, "MATFUN").asInteger()));  // no tax to wait for
    return fim;
}

CalculoMes::Fim CalculoMes::CalculaProventos()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const int matFun = int(campo(fol, "MATFUN").asInteger());

    // 1. start values and the open occurrences
    dias = DiasCalculo{};
    ferias = false;
    m_extrasDoMes = false;
    valorFerias = salarioMesFerias = baseFGTSAfastamento = Currency();
    m_lanca.Parcela = QStringLiteral("000000");
    abreOcorrencias(matFun);

    // 2. the month's vacation receipt
    if (!feriasDoMes(matFun)) {
        ShowMessage(textoFeriasNaoLiberadas(matFun, campo(fol, "NOMEFUN").asString().trimmed()));
        throw Abort{};
    }

    // 3. the month view (read just before by a caller that says so)
    dias.tipoAfastamento = 0;
    if (!situacaoLida)
        MostraSituacao(m_dados);

    // 4. terminated employees
    if (foraDaFolha(matFun))
        return Fim::ForaDaFolha;

    // base salary, admission and leave
    calculaSalarioBase();
    diasDaAdmissao();
    if (!afastamento(matFun))
        return Fim::AfastadoSemDias;

    // 8. to 11. salary, fixed items, month quantities, length of service
    lancaSalario(matFun);
    lancaFixos(matFun);
    lancaExtras(matFun);
    lancaTempoServico(matFun);
    return Fim::Continua;
}

bool CalculoMes::primeiroPeriodoFeriasNoMes() const
{
    ClientDataSet &rec = *m_dados.CDS_Ferias;
    if (!rec.active() || rec.isEmpty())
        return false;
    return campo(rec, "MESPER1").asString().trimmed() == sessao().MesAno;
}

Currency CalculoMes::totalCabecalho(const char *coluna)
{
    m_lanca.AtualizaCabecalho();
    return campo(*m_dados.CDS_FolMes, coluna).asCurrency();
}

void CalculoMes::lancaPlanoSaude(int matFun)
{
    if (primeiroPeriodoFeriasNoMes())
        return;
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const QString codigo = campo(func, "RDE_PLANO").asString().trimmed();
    if (!codigo.isEmpty())
        m_lanca.LancaRde(matFun, 0, dias.tipoAfastamento, codigo, Currency::fromInt(1),
                         campo(func, "VALOR_PLANO").asCurrency());
}

void CalculoMes::lancaFaltasAtrasos(int matFun)
{
    if (!m_extrasDoMes)
        return;
    ClientDataSet &ext = *m_dados.CDS_ExtMes;
    ext.first();
    const qint64 jornada = campo(*m_dados.CDS_Funcionarios, "JORNADA").asInteger();
    const Currency baseExtras = totalCabecalho("BASEXT");
    const Currency valorHora = jornada > 0 ? baseExtras / jornada : Currency();
    const Currency faltas = campo(ext, "QTDFALTA").asCurrency();
    const Currency atrasos = campo(ext, "QTDATZ").asCurrency();
    m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("507"), faltas, baseExtras / 30 * faltas);
    // The paid rest day of each week with an unjustified absence is lost too (Lei
    // 605/1949 art. 6º; Decreto 10.854/2021 art. 151), a day's pay each, under an item of
    // its own: the absences' item keeps counting absence days alone (they reduce the
    // vacation, CLT art. 130).
    ExtrasFuncionario lidas;
    lidas.qtdFalta = faltas;
    if (const Field *semanas = ext.findField(QStringLiteral("SEMFALTA")))
        lidas.semanasFalta = semanas->asCurrency();
    const Currency repousos = RepousosPerdidos(lidas);
    m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("514"), repousos, baseExtras / 30 * repousos);
    m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("508"), atrasos, atrasos * valorHora);
    ext.edit();
    campo(ext, "VALATZ").setAsCurrency(jornada > 0 ? salarioBase / jornada * atrasos : Currency());
    ext.post();
    if (!ext.autoApply())
        ext.applyUpdates(0);
}

void CalculoMes::lancaAlimentacao(int matFun)
{
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    const qint64 diasAlim = campo(func, "DIASALIM").asInteger();
    Currency valor;
    ClientDataSet &par = *m_dados.CDS_Parametros;
    if (campo(func, "CESTA").asInteger() == 2 && par.active() && !par.isEmpty())
        valor = (campo(par, "VLALIMENT").asCurrency() * diasAlim).percent(campo(par, "PERCENALIMENT").asCurrency());
    m_lanca.LancaRde(matFun, 0, dias.tipoAfastamento, QStringLiteral("503"), Currency::fromInt(diasAlim), valor);
}

void CalculoMes::lancaSalarioFamilia(int matFun)
{
    const qint64 dependentes = campo(*m_dados.CDS_Funcionarios, "DEPSF").asInteger();
    const int diasPagos = dias.diasTrabalhados + dias.diasAfastamento;
    ClientDataSet &par = *m_dados.CDS_Parametros;
    if (dependentes <= 0 || (dias.diasTrabalhados <= 0 && dias.diasAfastamento <= 0) || !par.active() || par.isEmpty())
        return;
    ClientDataSet &rec = *m_dados.CDS_Ferias;
    const bool comRecibo = rec.active() && !rec.isEmpty();
    const Currency baseINSS = totalCabecalho("BASINSS");
    const Currency umTerco = comRecibo ? campo(rec, "UMTER02").asCurrency() - campo(rec, "UMTER01").asCurrency()
                                       : Currency();
    Currency cota;
    if (baseINSS <= campo(par, "MENORFX").asCurrency())
        cota = campo(par, "MAIORSF").asCurrency();
    else if (baseINSS + umTerco <= campo(par, "MAIORFX").asCurrency())
        cota = campo(par, "MENORSF").asCurrency();
    const Currency valor = ferias ? cota * dependentes : (cota * dependentes).proRata(diasPagos);
    m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("120"), Currency::fromInt(dependentes), valor);
}

void CalculoMes::lancaContribuicaoSindical(int matFun)
{
    if (sessao().MesAno.left(2) != QLatin1String("03") ||
        campo(*m_dados.CDS_Funcionarios, "CSINDICAL").asInteger() != 0)
        return;
    m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("504"), Currency::fromInt(1), totalCabecalho("BASSIND") / 30);
}

// January: the revision of last year's 13th when December's variable pay came after it
// (RevisaoVariaveisDecimo). The difference and its INSS and income tax are the 13th's:
// items of kind 8, kept out of the month's INSS and IRRF bases by their catalogue rows.
void CalculoMes::lancaRevisaoDecimo(int matFun)
{
    const QString mesAno = campo(*m_dados.CDS_FolMes, "MESANO").asString();
    if (mesAno.left(2) != QLatin1String("01"))
        return;
    const RevisaoDecimo r = RevisaoVariaveisDecimo(m_dados.TOLV.connection(), sessao().CodEmpresa, matFun,
                                                   mesAno.mid(2).toInt() - 1, sessao().NumTabParametros);
    if (r.vazia())
        return;
    auto grava = [&](const Currency &v, const char *positivo, const char *negativo, const Currency &quant) {
        if (v.isZero())
            return;
        const bool paga = v > Currency();
        m_lanca.LancaRdeSimples(matFun, RdeDecimo, QString::fromLatin1(paga ? positivo : negativo), quant,
                                paga ? v : -v);
    };
    grava(r.diferenca, CodigoDiferencaDecimo, CodigoDescontoDiferencaDecimo, Currency::fromInt(1));
    grava(r.inss, CodigoINSSDecimoMes, CodigoDevolucaoINSSDecimo, Currency());
    grava(r.irrf, CodigoIRRFDecimoMes, CodigoDevolucaoIRRFDecimo, r.aliquotaIrrf);
}

// The month's headers of the person's other links (same CPF), read once per employee's
// deductions: none when the run knows him to hold this header alone.
const std::vector<VinculoDoMes> &CalculoMes::outrosVinculos(int matFun)
{
    if (!m_outrosVinculos) {
        const QString cpf = campo(*m_dados.CDS_Funcionarios, "CPF").asString();
        m_outrosVinculos = semOutroVinculo(cpf, sessao().MesAno)
                               ? std::vector<VinculoDoMes>{}
                               : OutrosVinculosDoMes(m_dados.TOLV.connection(), cpf, sessao().MesAno, matFun,
                                                     sessao().CodEmpresa);
    }
    return *m_outrosVinculos;
}

namespace {

// "code - name (empresa n)" of the links given.
QString nomesVinculos(const std::vector<const VinculoDoMes *> &vinculos)
{
    QStringList nomes;
    for (const VinculoDoMes *v : vinculos)
        nomes << QStringLiteral("%1 - %2 (empresa %3)").arg(v->matFun).arg(v->nome).arg(v->empresa);
    return nomes.join(QStringLiteral(", "));
}

} // namespace

QString TextoVinculoPosteriorLiberado(const QString &liberados)
{
    return QStringLiteral("o INSS e o IRRF do outro vínculo do mesmo CPF, %1, já liberado neste mês, foram "
                          "calculados sobre a folha deste funcionário como estava, e este cálculo a muda.\nDesfaça a "
                          "liberação dele com \"Recalcular\", calcule este funcionário e depois aquele de novo com "
                          "\"Calcular Um\".")
        .arg(liberados);
}

QString TextoRescisaoPosteriorLiberada(const QString &rescisao, const Currency &retido, const Currency &agora)
{
    const Currency diferenca = agora - retido;
    return QStringLiteral("A rescisão já liberada do outro vínculo do mesmo CPF, %1, reteve INSS de %2 sobre a folha "
                          "deste funcionário como estava; com a folha de agora reteria %3. A diferença (%4 retidos a "
                          "%5) fica para acertar por fora da folha: uma rescisão liberada não é calculada de novo.")
        .arg(rescisao, retido.toBrazilianPlain(2), agora.toBrazilianPlain(2),
             (diferenca < Currency() ? -diferenca : diferenca).toBrazilianPlain(2),
             diferenca < Currency() ? QStringLiteral("mais") : QStringLiteral("menos"));
}

bool CalculoMes::semOutroVinculo(const QString &cpf, const QString &mesAno)
{
    // His own header is the one the run counted for him, when it is of that month.
    TabelasDaExecucao *tabelas = m_calc.tabelasDaExecucao;
    return tabelas && campo(*m_dados.CDS_FolMes, "MESANO").asString() == mesAno && tabelas->umVinculoSo(mesAno, cpf);
}

// The taxable income of the employee's month the header's IRRF base was taken from
// (kept beside the base by the database), never below the base.
Currency CalculoMes::rendimentoIRRF(int matFun)
{
    const Currency base = totalCabecalho("BASIRRF");
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const QString mesAno = campo(fol, "MESANO").asString();
    // The run's header carries the database's answer of the moment it was read: it is the
    // answer now when the writer read it last and nothing was written since.
    const Field *lido = fol.findField(QLatin1String(ColunaRendimentoIRRF));
    if (lido && m_lanca.cabecalhoSemEscritaDepois() && campo(fol, "MATFUN").asInteger() == matFun &&
        campo(fol, "EMPRESA").asInteger() == sessao().CodEmpresa)
        return std::max(lido->asCurrency(), base);
    const auto r = m_dados.TOLV.connection().execute(QStringLiteral("SELECT RENDIMENTO FROM FOLHA_RENDIMENTO_IRRF(?, ?, ?)"),
                                                     {matFun, sessao().CodEmpresa, mesAno});
    const Currency rendimento = r.rows.empty() ? Currency() : moeda(r.rows[0][0]);
    return std::max(rendimento, base);
}

// The INSS of the month. A person with several links (the same CPF, whatever the company)
// contributes on the sum of what they pay him, up to the ceiling (Lei 8.212/1991 art. 28 I
// and §5º; EC 103/2019 art. 28), each link withholding its ordered share
// (DivideImpostosVinculos, with the law beside it): the first link on its own pay, each
// later one the INSS of the sum so far less what the earlier ones withhold. A link whose
// earlier link is not calculated yet is never guessed at: it writes neither INSS nor IRRF,
// is marked, and says so. Later links are never waited for.
void CalculoMes::lancaINSS(int matFun)
{
    m_lanca.ReleCabecalho();
    const std::vector<VinculoDoMes> &outros = outrosVinculos(matFun);
    m_impostosPendentes = false;
    m_documentos.clear();
    sessao().AliquotaAtual = Currency();
    const Currency base = totalCabecalho("BASINSS");
    db::Connection &c = m_dados.TOLV.connection();
    const QString mesAno = campo(*m_dados.CDS_FolMes, "MESANO").asString();
    // the terminations of the month of his links before this one: settled documents
    const QString cpf = campo(*m_dados.CDS_Funcionarios, "CPF").asString();
    const std::vector<DocumentoVinculo> rescisoes =
        semOutroVinculo(cpf, mesAno)
            ? std::vector<DocumentoVinculo>{}
            : RescisoesAnterioresNoMes(c, cpf, mesAno, seqCpf(matFun), sessao().CodEmpresa, matFun);
    if (outros.empty() && rescisoes.empty()) {
        limpaImpostosPendentes(matFun);
        lancaINSSSozinho(matFun, CalculaINSS(m_calc, 0, base));
        return;
    }
    // the person's documents of the month: the other links as calculated, and this one,
    // last in the list, with what its month withheld ahead and what its net bears
    m_documentoMes.clear();
    for (const VinculoDoMes &v : outros) {
        for (const DocumentoVinculo &d : DocumentosDoMes(v))
            m_documentos.push_back(d);
        m_documentoMes.push_back(m_documentos.size() - 1);
    }
    m_documentos.insert(m_documentos.end(), rescisoes.begin(), rescisoes.end());
    DocumentoVinculo proprio;
    proprio.seqCpf = seqCpf(matFun);
    proprio.empresa = sessao().CodEmpresa;
    proprio.matFun = matFun;
    proprio.ordem = OrdemMes;
    proprio.raizCnpj = RaizCnpjEmpresa(c, sessao().CodEmpresa);
    // the vacation the month pays, taxed apart for the income tax (RIR/2018 art. 682), as
    // the other links' headers are read: its own document before the month's other pay
    m_feriasProprias = FeriasDoCabecalho(c, matFun, sessao().CodEmpresa, mesAno);
    if (const auto ferias = DocumentoFerias(proprio, m_feriasProprias, totalCabecalho("VLDEPIR")))
        m_documentos.push_back(*ferias);
    proprio.baseInss = base - m_feriasProprias.baseInss;
    // the header as the other links' are read: its INSS and IRRF less the month's own
    // items (none, once the run removed the calculated items) were withheld ahead
    const auto mes = c.execute(QStringLiteral("SELECT COALESCE(SUM(IIF(CODRDE = '501', VALOR, 0)), 0), "
                                              "COALESCE(SUM(IIF(CODRDE = '502', VALOR, 0)), 0) FROM RDEMES "
                                              "WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND TIPO = 0 "
                                              "AND TIPORDE = 0 AND CODRDE IN ('501', '502')"),
                               {matFun, sessao().CodEmpresa, mesAno});
    const Currency inssMes = mes.rows.empty() ? Currency() : moeda(mes.rows[0][0]);
    const Currency irrfMes = mes.rows.empty() ? Currency() : moeda(mes.rows[0][1]);
    proprio.inssRetido = totalCabecalho("INSS") - inssMes - m_feriasProprias.inss;
    proprio.irrfRetido = totalCabecalho("IRRF") - irrfMes - m_feriasProprias.irrf;
    proprio.liquido = totalCabecalho("LIQUIDO") + inssMes + irrfMes;
    m_documentos.push_back(proprio);
    m_impostosVinculos =
        ImpostosDaTabela(tabelaINSS(*m_dados.CDS_Parametros), tabelaIRRF(*m_dados.CDS_Parametros),
                         funcionarioINSS(m_dados, m_calc.tabelasDaExecucao));
    const ImpostosDosVinculos r = DivideImpostosVinculos(m_documentos, m_impostosVinculos);
    const ParteDoDocumento &parte = r.partes.back();
    if (parte.aguarda) {
        std::vector<const VinculoDoMes *> anteriores;
        for (std::size_t i = 0; i < outros.size(); ++i)
            if (!outros[i].calculado && AntesNoCpf(m_documentos[m_documentoMes[i]], proprio))
                anteriores.push_back(&outros[i]);
        m_impostosPendentes = true;
        // the header is not to be released until it is calculated again after the earlier link
        MarcaImpostosPendentes(c, matFun, sessao().CodEmpresa, mesAno, true);
        ShowMessage(QStringLiteral("INSS e IRRF de %1 - %2 não calculados: o outro vínculo do mesmo CPF, %3, ainda "
                                   "não foi calculado neste mês.\nCalcule-o com \"Calcular Um\" e depois calcule "
                                   "este funcionário de novo.")
                        .arg(matFun)
                        .arg(campo(*m_dados.CDS_Funcionarios, "NOME").asString().trimmed(), nomesVinculos(anteriores)));
        verVinculo();
        sessao().AliquotaAtual = Currency();
        return;
    }
    // every earlier link is there: this one's taxes no longer wait (the mark is written as
    // it is, whatever a header read earlier in a run says of it)
    MarcaImpostosPendentes(c, matFun, sessao().CodEmpresa, mesAno, false);
    // the tiers the screen shows, of the sum this link's share comes from
    CalculaINSS(m_calc, 0, parte.somaBaseInss);
    if (parte.inssAReter > Currency())
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("501"), sessao().AliquotaAtual, parte.inssAReter);
    else if (parte.inssAReter < Currency())
        // what the month's receipt withheld beyond the person's due, given back in the month
        m_lanca.LancaRdeSimples(matFun, 0, QStringLiteral("501"), sessao().AliquotaAtual, parte.inssAReter);
    sessao().AliquotaAtual = Currency();
}

// The employee's place among the person's links (FUNCIONARIOS.SEQCPF).
int CalculoMes::seqCpf(int matFun)
{
    if (const Field *seq = m_dados.CDS_Funcionarios->findField(QStringLiteral("SEQCPF")))
        return std::max(1, int(seq->asInteger()));
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT SEQCPF FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matFun, sessao().CodEmpresa});
    return r.rows.empty() ? 1 : std::max(1, r.rows[0][0].toInt());
}

// A person with this link alone: the INSS of his month less what the month's vacation
// receipt withheld.
void CalculoMes::lancaINSSSozinho(int matFun, Currency inss)
{
    ClientDataSet &rec = *m_dados.CDS_Ferias;
    const bool comRecibo = rec.active() && !rec.isEmpty();
    const Currency maximo = campo(*m_dados.CDS_Parametros, "MAXINSS").asCurrency();
    if (comRecibo && campo(rec, "MESPER1").asString().trimmed() == sessao().MesAno) {
        const Currency inss01 = campo(rec, "INSS01").asCurrency();
        inss -= inss01;
        if (inss + inss01 > maximo)
            inss = maximo;
        if (inss < Currency::fromInt(1))
            inss = Currency();
    }
    if (comRecibo && campo(rec, "MESPER2").asString().trimmed() == sessao().MesAno) {
        const Currency inss02 = campo(rec, "INSS02").asCurrency();
        inss -= inss02;
        if (inss + inss02 > maximo)
            inss = maximo;
    }
    m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("501"), sessao().AliquotaAtual, inss);
    sessao().AliquotaAtual = Currency();
}

// The income tax of the month. Each paying source withholds on what it pays, one source's
// payments of the month taxed together (Lei 7.713/1988 art. 7º §1º): the links of one
// legal entity (one CNPJ root, whatever the branch) in their order, each the IRRF of their
// sum so far less what the earlier ones withhold, the person's dependants deducted once
// (Lei 9.250/1995 art. 4º III); a link of another entity is taxed with its own root's
// links (DivideImpostosVinculos). Then the later links of the person whose shares rested
// on other sums are held back until they are calculated again, and the record of the
// CPF's month is written with both taxes of this link.
void CalculoMes::lancaIRRF(int matFun)
{
    if (m_impostosPendentes)
        return;
    if (m_documentos.empty()) {
        lancaIRRFSozinho(matFun);
        confereRescisoesPosteriores(matFun);
        verVinculo();
        return;
    }
    // The income first: it reads the header back when items were written, and the base
    // comes from that read.
    const Currency rendimento = rendimentoIRRF(matFun);
    const QString mesAno = campo(*m_dados.CDS_FolMes, "MESANO").asString();
    db::Connection &c = m_dados.TOLV.connection();
    DocumentoVinculo &proprio = m_documentos.back();
    proprio.rendimentoIrrf = std::max(Currency(), rendimento - m_feriasProprias.rendimentoIrrf);
    proprio.baseIrrf = BaseIrrfSemDependentes(c, matFun, sessao().CodEmpresa, mesAno) + totalCabecalho("INSS") -
                       m_feriasProprias.baseIrrf;
    proprio.dependentes = totalCabecalho("VLDEPIR");
    const ImpostosDosVinculos r = DivideImpostosVinculos(m_documentos, m_impostosVinculos);
    const ParteDoDocumento &parte = r.partes.back();
    Currency irrf = parte.irrfAReter;
    const bool semIrrf = campo(*m_dados.CDS_Funcionarios, "DESC_IR").asString().trimmed() == QLatin1String("N");
    if (semIrrf)
        irrf = Currency();
    sessao().AliquotaAtual = parte.aliquotaIrrf;
    if (irrf > Currency())
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("502"), sessao().AliquotaAtual, irrf);
    else if (irrf < Currency())
        m_lanca.LancaRdeSimples(matFun, 0, QStringLiteral("502"), sessao().AliquotaAtual, irrf);
    GravaBasesVinculos(c, matFun, sessao().CodEmpresa, mesAno, parte.bases());

    // A later link calculated on other sums than these has the wrong share: it is held
    // back until it is calculated again. A released one cannot be: its pay is in the
    // history, so this calculation is refused (rolled back whole) until its release is
    // undone; one that changes nothing of its sums goes through.
    const std::vector<VinculoDoMes> &outros = outrosVinculos(matFun);
    std::vector<const VinculoDoMes *> desatualizados, liberados;
    for (std::size_t i = 0; i < outros.size(); ++i) {
        const VinculoDoMes &v = outros[i];
        const std::size_t k = m_documentoMes[i];
        if (v.calculado && AntesNoCpf(proprio, m_documentos[k]) && !r.partes[k].aguarda &&
            v.basesVinculos != r.partes[k].bases())
            (v.status < 2 ? desatualizados : liberados).push_back(&v);
    }
    if (!liberados.empty())
        throw RecusaCalculo(TextoVinculoPosteriorLiberado(nomesVinculos(liberados)));
    confereRescisoesPosteriores(matFun);
    for (const VinculoDoMes *v : desatualizados)
        MarcaImpostosPendentes(c, v->matFun, v->empresa, mesAno, true);
    if (!desatualizados.empty())
        ShowMessage(QStringLiteral("O INSS e o IRRF de %1 dependem deste vínculo do mesmo CPF: calcule-o de novo "
                                   "com \"Calcular Um\".")
                        .arg(nomesVinculos(desatualizados)));
    avisaNaoRetido(matFun, NaoRetidoAoFim(m_documentos, r, m_documentos.size() - 1), semIrrf);
    verVinculo();
}

// The last link of the person whose net cannot bear its share: the rest is not withheld
// by anyone, and the clerk is told who, which link and how much.
void CalculoMes::avisaNaoRetido(int matFun, const NaoRetido &n, bool semIrrf)
{
    QStringList partes;
    if (n.inss > Currency())
        partes << QStringLiteral("INSS de %1").arg(n.inss.toBrazilianPlain(2));
    if (n.irrf > Currency() && !semIrrf)
        partes << QStringLiteral("IRRF de %1").arg(n.irrf.toBrazilianPlain(2));
    if (partes.isEmpty())
        return;
    ClientDataSet &func = *m_dados.CDS_Funcionarios;
    ShowMessage(QStringLiteral("%1 não retido de %2 (CPF %3), vínculo %4 (empresa %5): o líquido deste vínculo, o "
                               "último do mesmo CPF no mês, não comporta a parte dele. Desconte ou recolha esse valor "
                               "por fora da folha.")
                    .arg(partes.join(QStringLiteral(" e ")), campo(func, "NOME").asString().trimmed(),
                         campo(func, "CPF").asString().trimmed())
                    .arg(matFun)
                    .arg(sessao().CodEmpresa));
}

// The terminations of the month of the person's later links withheld their INSS after this
// link's month as it stood (InssDoDocumentoDoFuncionario, the very call of their
// calculation, here with this link's new figures). One whose INSS would now be another is
// named: a released one with the difference the person's INSS now has to the INSS of the sum
// (Lei 8.212/1991 art. 28 §5º), one still to release as to be calculated again (its release
// refuses it until then).
void CalculoMes::confereRescisoesPosteriores(int matFun)
{
    const QString cpf = campo(*m_dados.CDS_Funcionarios, "CPF").asString();
    const QString mesAno = campo(*m_dados.CDS_FolMes, "MESANO").asString();
    if (cpf.trimmed().isEmpty() || semOutroVinculo(cpf, mesAno))
        return;
    db::Connection &c = m_dados.TOLV.connection();
    const int empresa = sessao().CodEmpresa;
    const int seq = seqCpf(matFun);
    const std::vector<RescisaoDeVinculo> rescisoes = RescisoesPosterioresNoMes(c, cpf, mesAno, seq, empresa, matFun);
    if (rescisoes.empty())
        return;
    const TabelaINSS inss = tabelaINSS(*m_dados.CDS_Parametros);
    const TabelaIRRF irrf = tabelaIRRF(*m_dados.CDS_Parametros);
    QStringList liberadas, aCalcular;
    for (const RescisaoDeVinculo &t : rescisoes) {
        // the termination's view of the person's links, this one as now calculated
        std::vector<InssDoVinculo> vinculos = InssDosVinculosNoMes(c, cpf, mesAno, t.matFun, t.empresa);
        auto esta = std::find_if(vinculos.begin(), vinculos.end(), [&](const InssDoVinculo &v) {
            return v.empresa == empresa && v.matFun == matFun;
        });
        if (esta == vinculos.end()) {
            InssDoVinculo v;
            v.seqCpf = seq;
            v.empresa = empresa;
            v.matFun = matFun;
            vinculos.push_back(v);
            esta = vinculos.end() - 1;
        }
        esta->base = totalCabecalho("BASINSS");
        esta->retido = totalCabecalho("INSS");
        esta->calculado = true;
        const InssDeDocumento agora = InssDoDocumentoDoFuncionario(
            c, inss, irrf, t.matFun, t.empresa, QDate(t.saida.year(), t.saida.month(), 1), t.baseInss, vinculos, t.seqCpf);
        if (agora.valor == t.inss)
            continue;
        const QString nome = QStringLiteral("%1 - %2 (empresa %3)").arg(t.matFun).arg(t.nome).arg(t.empresa);
        if (t.liberada)
            liberadas << TextoRescisaoPosteriorLiberada(nome, t.inss, agora.valor);
        else
            aCalcular << nome;
    }
    // A released termination is paid and is not worked out again: this link's month is
    // calculated all the same (its pay must go out), and the clerk is told what the
    // person's INSS now differs from the INSS of the sum.
    for (const QString &aviso : liberadas)
        ShowMessage(aviso);
    if (!aCalcular.isEmpty())
        ShowMessage(QStringLiteral("O INSS da rescisão de %1 depende deste vínculo do mesmo CPF: calcule-a de novo "
                                   "antes de liberá-la.")
                        .arg(aCalcular.join(QStringLiteral(", "))));
}

// A person with this link alone (or of a source of its own): the IRRF of its month less
// what the month's vacation receipt withheld.
void CalculoMes::lancaIRRFSozinho(int matFun)
{
    // The income first: it reads the header back when items were written, and the base
    // comes from that read.
    const Currency rendimento = rendimentoIRRF(matFun);
    const Currency base = totalCabecalho("BASIRRF");
    Currency irrf = CalculaIRRF(m_dados, base, rendimento);
    ClientDataSet &rec = *m_dados.CDS_Ferias;
    if (rec.active() && rec.recordCount() == 1 && primeiroPeriodoFeriasNoMes())
        irrf -= campo(rec, "IRRF01").asCurrency();
    if (campo(*m_dados.CDS_Funcionarios, "DESC_IR").asString().trimmed() == QLatin1String("N"))
        irrf = Currency();
    if (irrf >= Currency::fromInt(1))
        m_lanca.LancaRde(matFun, 0, 0, QStringLiteral("502"), sessao().AliquotaAtual, irrf);
}

// Clears the header's mark of taxes waiting for another link when it has one. Only a
// person with several links has it set by another link's calculation, and his own
// calculation always writes it; for anyone else the header as read tells.
void CalculoMes::limpaImpostosPendentes(int matFun)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const Field *marca = fol.findField(QLatin1String(ColunaImpostosPendentes));
    if (marca && marca->asString().trimmed().isEmpty())
        return;
    MarcaImpostosPendentes(m_dados.TOLV.connection(), matFun, sessao().CodEmpresa, campo(fol, "MESANO").asString(),
                           false);
}

void CalculoMes::baseFGTSDoAfastamento()
{
    if (!(baseFGTSAfastamento > Currency()))
        return;
    Currency base = baseFGTSAfastamento;
    ClientDataSet &rec = *m_dados.CDS_Ferias;
    if (rec.active() && !rec.isEmpty())
        base += campo(rec, "UMTER01").asCurrency();
    m_lanca.AtualizaCabecalho();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.edit();
    campo(fol, "BASFGTS").setAsCurrency(base);
    fol.post();
    if (!fol.autoApply())
        fol.applyUpdates(0);
}

void CalculoMes::verVinculo()
{
    const QString cpf = campo(*m_dados.CDS_Funcionarios, "CPF").asString();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const QString mesAno = campo(fol, "MESANO").asString();
    // A person with this header alone: the sums of his links are the header's own totals
    // as stored, which the next step reads anyway once items were written; nothing is
    // recorded for one header. Otherwise the sums are read and recorded.
    if (!cpf.trimmed().isEmpty() && m_lanca.cabecalhoDesatualizado() && semOutroVinculo(cpf, mesAno)) {
        m_lanca.AtualizaCabecalho();
        bases = BasesVinculos{};
        bases.headers = 1;
        bases.basInss = campo(fol, "BASINSS").asCurrency();
        bases.basIrrf = campo(fol, "BASIRRF").asCurrency();
        bases.inss = campo(fol, "INSS").asCurrency();
        bases.irrf = campo(fol, "IRRF").asCurrency();
        return;
    }
    bases = VerVinculo(m_dados.TOLV.connection(), cpf, mesAno, sessao().CodEmpresa);
}

void CalculoMes::CalculaDescontos()
{
    const int matFun = int(campo(*m_dados.CDS_FolMes, "MATFUN").asInteger());
    m_outrosVinculos.reset();
    m_impostosPendentes = false;
    EstadoCalculo estado;
    estado.matFun = matFun;
    estado.dias = dias;
    estado.salarioBase = salarioBase;
    estado.salarioMesFerias = salarioMesFerias;
    estado.tabelas = m_calc.tabelasDaExecucao;
    lancaPlanoSaude(matFun);
    LancaEmprestimos(m_dados, m_lanca, estado);
    lancaFaltasAtrasos(matFun);
    LancaValeTransporte(m_dados, m_lanca, estado);
    lancaAlimentacao(matFun);
    LancaAdiantamentoDecimo(m_dados, m_lanca, estado);
    lancaRevisaoDecimo(matFun);
    lancaSalarioFamilia(matFun);
    LancaAuxilioCreche(m_dados, m_lanca, estado);
    LancaMensalidadeSindical(m_dados, m_lanca, estado);
    lancaContribuicaoSindical(matFun);
    lancaINSS(matFun);
    lancaIRRF(matFun);
    baseFGTSDoAfastamento();
    if (releCabecalhoNoFim)
        m_lanca.ReleCabecalho();
}

} // namespace zuzaz
