#include "CalculoFolha.h"

#include "data/Dados.h"
#include "data/DataModule.h"
#include "data/ItemMes.h"
#include "data/RegrasSalario.h"
#include "data/Sessao.h"
#include "data/TraduzErro.h"
#include "payroll/AjustaMP936.h"
#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoMes.h"
#include "payroll/FuncCalc.h"
#include "payroll/LeituraAntecipadaCalculo.h"
#include "payroll/LancaRde.h"
#include "payroll/SalarioNivel.h"
#include "payroll/SituacaoMes.h"
#include "payroll/TabelasDaExecucao.h"
#include "payroll/TempoServico.h"
#include "payroll/TotaisPorLote.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/ui/Prompter.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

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

// Something done to each of some datasets while a run lasts, and undone when it ends.
class EnquantoDura {
public:
    using Acao = void (*)(ClientDataSet &);
    EnquantoDura(std::initializer_list<ClientDataSet *> dataSets, Acao faz, Acao desfaz)
        : m_dataSets(dataSets)
        , m_desfaz(desfaz)
    {
        for (ClientDataSet *d : m_dataSets)
            if (d)
                faz(*d);
    }
    ~EnquantoDura()
    {
        for (ClientDataSet *d : m_dataSets)
            if (d)
                m_desfaz(*d);
    }
    EnquantoDura(const EnquantoDura &) = delete;
    EnquantoDura &operator=(const EnquantoDura &) = delete;

private:
    std::vector<ClientDataSet *> m_dataSets;
    Acao m_desfaz;
};

// While a run lasts, a row the database refuses is thrown to the run (which rolls the
// employee back) instead of going to the reconcile dialog and being dropped; afterwards
// the shared datasets go back to the dialog.
EnquantoDura recusaParaExecucao(std::initializer_list<ClientDataSet *> dataSets)
{
    return EnquantoDura(
        dataSets, [](ClientDataSet &d) { d.setOnReconcileError({}); },
        [](ClientDataSet &d) { d.setOnReconcileError(&showReconcileDialog); });
}

// While a run works employee by employee, the grids of the datasets it walks follow none of
// its reads and writes: they are told once, when it ends, what the datasets hold then.
EnquantoDura gradesParadas(std::initializer_list<ClientDataSet *> dataSets)
{
    return EnquantoDura(
        dataSets, [](ClientDataSet &d) { d.disableControls(); }, [](ClientDataSet &d) { d.enableControls(); });
}

// Leaves a dataset without edits or changes not applied (after a rollback its rows may
// hold what the database no longer has).
void descarta(ClientDataSet *d)
{
    if (!d || !d->active())
        return;
    if (d->state() == DataSetState::Edit || d->state() == DataSetState::Insert)
        d->cancel();
    if (d->changeCount() > 0)
        d->cancelUpdates();
}

} // namespace

QString textoCalculoLiberado()
{
    return QStringLiteral("Calculo deste funcionário já liberado");
}

QString TextoSegundosVinculos(const QStringList &segundosVinculos)
{
    if (segundosVinculos.isEmpty())
        return QString();
    return QStringLiteral("Segundo vínculo do mesmo CPF, não calculado por \"Calcular Todos\": calcule cada um com "
                          "\"Calcular Um\" antes de liberar o mês.\n") +
           segundosVinculos.join(QLatin1Char('\n'));
}

QString textoCalculoInterrompido(int matFun, const QString &nome, const QString &motivo)
{
    return QStringLiteral("Cálculo interrompido no funcionário ") + QString::number(matFun) + QStringLiteral(" - ") +
           nome + QStringLiteral(":\n") + motivo;
}

CalculoFolha::CalculoFolha(TDMDados &dados, TFuncCalc_DM &calc)
    : m_dados(dados)
    , m_calc(calc)
{
}

int CalculoFolha::AdiantamentosDoMes()
{
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT COUNT(*) FROM RDEMES WHERE MESANO = ? AND CODRDE = '141' AND EMPRESA = ?"),
        {sessao().MesAno, sessao().CodEmpresa});
    return r.rows.empty() ? 0 : r.rows[0][0].toInt();
}

int CalculoFolha::ConverteAdiantamento()
{
    return int(m_dados.TOLV.connection()
                   .execute(QStringLiteral("UPDATE RDEMES SET CODRDE = '537' WHERE MESANO = ? AND CODRDE = '141' "
                                           "AND EMPRESA = ?"),
                            {sessao().MesAno, sessao().CodEmpresa})
                   .rowsAffected);
}

void CalculoFolha::AbreDadosDoCalculo()
{
    const Sessao &s = sessao();
    ClientDataSet &cal = *m_dados.CDS_Calend;
    if (!cal.active() || cal.paramByName(QStringLiteral("wemp")).value().toInt() != s.CodEmpresa) {
        cal.close();
        cal.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
        cal.open();
    }
    ClientDataSet &par = *m_dados.CDS_Parametros;
    if (!par.active() || par.isEmpty() || campo(par, "NUMERO").asInteger() != s.NumTabParametros) {
        par.close();
        par.setCommandText(QStringLiteral("SELECT * FROM TABPARAMETROS WHERE NUMERO= :WNUM"));
        par.paramByName(QStringLiteral("WNUM")).setAsInteger(s.NumTabParametros);
        par.open();
    }
    if (!m_calc.ParSis_CDS->active())
        m_calc.ParSis_CDS->open();
}

// The situation of the month from the data: the one open leave's code, else 21 for the
// one vacation receipt of the month, else 0.
int CalculoFolha::codigoAfastamento(int matFun)
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    const auto oco = c.execute(QStringLiteral("SELECT CODIGO FROM OCORRENCIAS WHERE STATUS = 0 AND CODIGO > 100 "
                                              "AND EMPRESA = ? AND MATFUN = ?"),
                               {s.CodEmpresa, matFun});
    if (oco.rows.size() == 1)
        return oco.rows[0][0].toInt();
    const auto rec = c.execute(QStringLiteral("SELECT COUNT(*) FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? "
                                              "AND (MESPER1 = ? OR MESPER2 = ?)"),
                               {matFun, s.CodEmpresa, s.MesAno, s.MesAno});
    return !rec.rows.empty() && rec.rows[0][0].toInt() == 1 ? 21 : 0;
}

void CalculoFolha::RecalcFormula()
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    if (item.state() != DataSetState::Edit && item.state() != DataSetState::Insert)
        return;
    const QString codigo = campo(item, "CODRDE").asString().trimmed();
    ultimaFormula = codigo;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const int matFun = int(campo(item, "MATFUN").asInteger());

    ClientDataSet formula(QStringLiteral("FormulaItem"));
    formula.setConnection(&m_dados.TOLV.connection());
    formula.setCommandText(QStringLiteral("select * from formulas where codrde = :wcod"));
    formula.paramByName(QStringLiteral("wcod")).setAsString(codigo);
    formula.open();
    if (formula.recordCount() != 1)
        return;
    const Currency quant = campo(item, "QUANT").asCurrency();
    const Currency salMes = campo(fol, "SALMES").asCurrency();
    const qint64 baseCalc = campo(formula, "BASE_CALC").asInteger();
    if (baseCalc >= 0 && baseCalc <= 2) {
        const Currency base = baseCalc == 0   ? salMes
                              : baseCalc == 1 ? sessao().SalarioMinimo
                                              : campo(fol, "BRUTO").asCurrency();
        campo(item, "VALOR").setAsCurrency(ValorFormula(m_dados, formula, base, quant.rounded(0, Rounding::HalfEven)));
        return;
    }
    if (baseCalc != 3)
        return;
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    const auto componentes =
        c.execute(QStringLiteral("SELECT CODIGO FROM FORMULAS_COD WHERE CODREF = ? ORDER BY CODIGO"), {codigo});
    Currency salario, fixos, tempo;
    for (const auto &linha : componentes.rows) {
        const QString componente = linha[0].toString().trimmed();
        SalarioNivelFixos(m_dados, matFun, 30);
        const auto soma = c.execute(QStringLiteral("SELECT SUM(VALOR) FROM RDEFIXAS WHERE MATFUN = ? AND NUMVEZ < OCORRE "
                                                   "AND EMPRESA = ? AND CODRDE = ?"),
                                    {matFun, s.CodEmpresa, componente});
        if (!soma.rows.empty())
            fixos += moeda(soma.rows[0][0]);
        if (componente == QLatin1String("101"))
            salario = salMes;
        if (componente == QLatin1String("105") && campo(*m_dados.CDS_Funcionarios, "TEMPOSER").asCurrency() > Currency())
            tempo = CalculaTempoServico(m_dados, 30, 30, salMes);
    }
    const qint64 operacao = campo(formula, "BASE_OPERACAO").asInteger();
    if (operacao == 0 || operacao == 2)
        campo(item, "VALOR").setAsCurrency(ValorFormula(m_dados, formula, salario + fixos + tempo, quant));
}

// Hand items of the month (the month view, complementary items apart) valued again from
// their formulas.
void CalculoFolha::reavaliaFormulas()
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    db::Connection &c = m_dados.TOLV.connection();
    for (item.first(); !item.eof(); item.next()) {
        const auto f = c.execute(QStringLiteral("SELECT COUNT(*) FROM FORMULAS WHERE CODRDE = ?"),
                                 {campo(item, "CODRDE").asString()});
        if (f.rows.empty() || f.rows[0][0].toInt() == 0)
            continue;
        item.edit();
        RecalcFormula();
        item.post();
        item.applyUpdates(0);
    }
}

// The rest-day reflex of the hand items whose catalogue row asks for one.
void CalculoFolha::reflexosDSR(int matFun)
{
    const Sessao &s = sessao();
    const auto maos = m_dados.TOLV.connection().execute(
        // by the key alone: the month's index (MESANO, CODRDE) would read every item of the month
        QStringLiteral("SELECT CODRDE, TIPORDE, VALOR FROM RDEMES WHERE MATFUN = ? AND TIPO = 1 AND MESANO = ? "
                       "AND EMPRESA = ? PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY CODRDE, TIPORDE"),
        {matFun, s.MesAno, s.CodEmpresa});
    if (maos.rows.empty())
        return;
    LancamentoRde lanca(m_dados);
    lanca.ReleItem = false;
    lanca.ItensEmMemoria = true;
    for (const auto &linha : maos.rows) {
        const QString codigo = linha[0].toString().trimmed();
        if (!LocalizaRubrica(m_dados, codigo))
            continue;
        ClientDataSet &tab = *m_dados.CDS_TabRde;
        if (campo(tab, "RSR").asString().trimmed() != QLatin1String("S"))
            continue;
        const QString codRef = campo(tab, "COD_REF").asString().trimmed();
        const QVariantList dias = m_dados.CDS_Calend
                                      ->lookup(QStringLiteral("MESANO"), {s.MesAno},
                                               QStringLiteral("UTIL;DOMINGOS;FERIASDOS"))
                                      .toList();
        const qint64 util = dias.size() == 3 ? dias[0].toLongLong() : 0;
        if (util <= 0)
            throw RecusaCalculo(QStringLiteral("O calendário do mês ") + s.MesAno +
                                QStringLiteral(" não tem dias úteis: o reflexo no DSR do código ") + codigo +
                                QStringLiteral(" não pode ser calculado. Corrija a tabela de feriados do mês."));
        if (codRef.isEmpty())
            continue;
        const Currency dsr = moeda(linha[2]).mulDiv(dias[1].toLongLong() + dias[2].toLongLong(), util);
        lanca.LancaRdeSimples(matFun, linha[1].toInt(), codRef, Currency(), dsr);
    }
    lanca.AtualizaCabecalho();
}

void CalculoFolha::passos(bool um, int matFun)
{
    const Sessao &s = sessao();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    db::Connection &c = m_dados.TOLV.connection();

    // the employee and his sector now
    AbreFuncionario(m_dados);
    const QString setor = m_dados.CDS_Funcionarios->isEmpty()
                              ? campo(fol, "CODSET").asString()
                              : campo(*m_dados.CDS_Funcionarios, "SETOR").asString();

    // the previous calculation goes; hand items are valued again. The header is read again
    // after it (its totals follow the items): the delete is held and goes with that read. In
    // "Calcular Todos", an employee with no calculated item of the month keeps his header as
    // read (the delete removes nothing; it goes with his next read).
    bool semCalculados = false;
    if (!um) {
        const auto calculados = c.execute(TextoContaCalculados(), {matFun, s.MesAno, s.CodEmpresa});
        semCalculados = calculados.rows.empty() || calculados.rows[0].empty() || calculados.rows[0][0].isNull();
    }
    db::escreveSemContagem(c, TextoRemoveCalculados(), {matFun, s.MesAno, s.CodEmpresa});
    if (!semCalculados)
        fol.refresh();
    MostraSituacao(m_dados);
    reavaliaFormulas();
    reflexosDSR(matFun);

    CalculoMes calculo(m_dados, m_calc);
    calculo.lancamento().ItensEmMemoria = true;
    calculo.situacaoLida = true;
    calculo.temAcordoNoMes = m_comAcordo ? m_comAcordo->count(matFun) > 0 : TemAcordoMP936(m_dados, matFun);
    // In "Calcular Todos" the header is not read back before its write: the write (found by
    // its key and the columns it changes, none of them a total the items keep) returns the
    // header as stored, and carries the employee's last items. One employee's calculation,
    // and an agreement's adjustment after it, read it first as ever.
    const bool releAntes = um || calculo.temAcordoNoMes;
    calculo.releCabecalhoNoFim = releAntes;
    const CalculoMes::Fim fim = calculo.CalcNovo();
    salarioBase = calculo.salarioBase;
    bases = calculo.bases;
    if (fim == CalculoMes::Fim::ForaDaFolha)
        return;

    if (releAntes)
        calculo.lancamento().ReleCabecalho();
    fol.edit();
    campo(fol, "SALMES").setAsCurrency(calculo.salarioBase);
    campo(fol, "CODSET").setAsString(setor);
    if (Field *marca = fol.findField(QLatin1String(ColunaCalculado)))
        marca->setAsString(QStringLiteral("S"));
    if (!m_dados.CDS_Funcionarios->isEmpty())
        campo(fol, "FUNCAO").setAsString(campo(*m_dados.CDS_Funcionarios, "FUNCAO").asString());
    if (um) {
        if (!m_dados.CDS_Funcionarios->isEmpty())
            campo(fol, "PAG_AUT").setAsString(campo(*m_dados.CDS_Funcionarios, "PAG_AUT").asString());
        campo(fol, "CODAFT").setAsInteger(codigoAfastamento(matFun));
    }
    fol.post();
    fol.applyUpdates(0);
    // The header as stored came back with its write; only the adjustment of an employee
    // with an agreement in the month writes items after it.
    if (calculo.temAcordoNoMes) {
        AjustaMP936(m_dados, m_calc);
        fol.refresh();
    }
}

void CalculoFolha::restaura(int matFun)
{
    for (ClientDataSet *d : {m_dados.CDS_RdeMes, m_dados.CDS_FolMes, m_dados.CDS_ExtMes, m_dados.CDS_Funcionarios,
                             m_calc.RdeFix_CDS, m_dados.CDS_Ocorrencias})
        descarta(d);
    m_dados.CDS_RdeMes->close();
    m_dados.CDS_ExtMes->close();
    m_calc.RdeFix_CDS->close();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    fol.refresh();
    if (!fol.locate(QStringLiteral("MATFUN"), {matFun}))
        fol.first();
}

bool CalculoFolha::calculaAtual(bool um)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    const QString nome = campo(fol, "NOMEFUN").asString().trimmed();
    db::Connection &c = m_dados.TOLV.connection();
    const EnquantoDura semDialogo =
        recusaParaExecucao({m_dados.CDS_RdeMes, m_dados.CDS_FolMes, m_dados.CDS_ExtMes, m_dados.CDS_Funcionarios,
                            m_dados.CDS_Ocorrencias, m_dados.CDS_Ferias});
    c.startTransaction();
    QString motivo;
    try {
        // The employee's writes travel with the next read that needs the server, and the
        // last ones with the commit.
        db::AdiaEscritas adia(c, totaisDoCabecalhoPorLote());
        // The items the run adds are held too: the item list is the row stored.
        ItensSemReleitura(m_dados, true);
        const std::unique_ptr<TDMDados, void (*)(TDMDados *)> releitura(
            &m_dados, [](TDMDados *d) { ItensSemReleitura(*d, false); });
        passos(um, matFun);
        c.commit();
        return true;
    } catch (const RecusaCalculo &e) {
        motivo = e.mensagem();
    } catch (const db::DbError &e) {
        motivo = TraduzMensagemErro(e);
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        restaura(matFun);
        throw;
    }
    if (c.inTransaction())
        c.rollback();
    restaura(matFun);
    ShowMessage(textoCalculoInterrompido(matFun, nome, motivo));
    return false;
}

bool CabecalhoCalculado(const QString &marca, const Currency &salarioMes, bool temItemDoCalculo)
{
    return marca.trimmed() == QLatin1String("S") || !salarioMes.isZero() || temItemDoCalculo;
}

bool CalculoFolha::CalculaUm()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return false;
    if (campo(fol, "STATUS").asInteger() != 0) {
        ShowMessage(textoCalculoLiberado());
        return false;
    }
    AbreDadosDoCalculo();
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    bool ok = false;
    {
        CabecalhoUnico unico(fol);
        if (unico.abre(matFun))
            ok = calculaAtual(true);
    }
    if (!fol.isEmpty())
        MostraSituacao(m_dados);
    return ok;
}

CalculoFolha::Resultado CalculoFolha::CalculaTodos(const std::function<void(int, int)> &progresso)
{
    Resultado r;
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active())
        return r;
    AbreDadosDoCalculo();

    // the first links of the list, in its order
    fol.setFilter(QStringLiteral("SEQCPF= 1"));
    fol.setFiltered(true);
    std::vector<int> aCalcular;
    for (fol.first(); !fol.eof(); fol.next()) {
        if (campo(fol, "STATUS").asInteger() != 0)
            ++r.liberadosDeixados;
        else
            aCalcular.push_back(int(campo(fol, "MATFUN").asInteger()));
    }
    // The second links of a CPF (SEQCPF 2) being calculated: their INSS and IRRF depend on
    // the first link's month, so they are calculated one by one after it; the run names them.
    fol.setFilter(QStringLiteral("SEQCPF= 2"));
    for (fol.first(); !fol.eof(); fol.next())
        if (campo(fol, "STATUS").asInteger() == 0)
            r.segundosVinculos << QStringLiteral("%1 - %2").arg(campo(fol, "MATFUN").asInteger()).arg(
                                      campo(fol, "NOMEFUN").asString().trimmed());
    fol.setFiltered(false);
    fol.setFilter(QString());
    {
        const EnquantoDura semGrades =
            gradesParadas({&fol, m_dados.CDS_RdeMes, m_dados.CDS_Funcionarios, m_dados.CDS_ExtMes,
                           m_dados.CDS_Ocorrencias, m_dados.CDS_Ferias, m_dados.CDS_TabRde, m_calc.RdeFix_CDS});
        struct Acordos {
            std::optional<std::set<int>> &lidos;
            ~Acordos() { lidos.reset(); }
        } acordos{m_comAcordo};
        m_comAcordo = FuncionariosComAcordoMP936(m_dados);
        // the company's tables the calculation reads, read once for the whole run
        TabelasDaExecucao tabelas(m_dados.TOLV.connection());
        struct Tabelas {
            TabelasDaExecucao *&daExecucao;
            ~Tabelas() { daExecucao = nullptr; }
        } emUso{m_calc.tabelasDaExecucao};
        m_calc.tabelasDaExecucao = &tabelas;
        CabecalhoUnico unico(fol);
        unico.voltaPara(0);
        // each employee's own month inputs read for a block of employees at a time
        LeituraAntecipadaCalculo antecipada(m_dados, unico, aCalcular);
        const int total = int(aCalcular.size());
        for (int i = 0; i < total; ++i) {
            antecipada.comeca(size_t(i));
            const bool aberto = unico.abre(aCalcular[size_t(i)]);
            const bool calculado = aberto && calculaAtual(false);
            antecipada.termina(size_t(i));
            if (!aberto)
                continue;
            if (!calculado) {
                r.interrompido = true;
                break;
            }
            ++r.calculados;
            if (progresso)
                progresso(i + 1, total);
        }
    }
    fol.first();
    if (!fol.isEmpty())
        MostraSituacao(m_dados);
    return r;
}

} // namespace zuzaz
