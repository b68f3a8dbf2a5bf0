#include "LiberaFolha.h"

#include "data/Dados.h"
#include "data/ParametrosSistema.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "data/TraduzErro.h"
#include "payroll/CabecalhoUnico.h"
#include "payroll/CalculoFolha.h"
#include "payroll/FuncCalc.h"
#include "payroll/LeituraAntecipadaCalculo.h"
#include "payroll/SituacaoMes.h"
#include "payroll/TotaisPorLote.h"
#include "payroll/Vinculos.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/LeituraAntecipada.h"
#include "platform/db/Viagens.h"
#include "platform/ui/Prompter.h"

#include <QDate>
#include <iterator>
#include <map>
#include <set>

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

QVariant valor(const Currency &c)
{
    return QVariant::fromValue(c);
}

const QString tituloLiberacao = QStringLiteral("Liberação de Calculos");

// The company's figures a release uses.
struct EmpresaLiberacao {
    QString pagLote;
    Currency provFer, multa, divisor;
};

EmpresaLiberacao leEmpresa(db::Connection &c, int empresa)
{
    const auto emp = c.execute(
        QStringLiteral("SELECT PAG_LOTE, PROV_FER, MULTA_FGTS, DIV_MULTAFGTS FROM EMPRESA WHERE CODIGO = ?"), {empresa});
    if (emp.rows.empty())
        return {};
    return {emp.rows[0][0].toString().trimmed(), moeda(emp.rows[0][1]), moeda(emp.rows[0][2]), moeda(emp.rows[0][3])};
}

// Whether something of the lot was paid already (a history header of the month with
// STATUS 9 and a net): a new employee cannot join it.
bool lotePago(db::Connection &c, const QString &mesAno, int lote, int empresa)
{
    const auto pago = c.execute(QStringLiteral("SELECT SUM(LIQUIDO) FROM FOLGERAL WHERE MESANO = ? AND LOTE = ? "
                                               "AND STATUS = 9 AND EMPRESA = ?"),
                                {mesAno, lote, empresa});
    return !pago.rows.empty() && !pago.rows[0][0].isNull();
}

// The employee's registry columns the history header takes (his code, the company).
const QString TextoFuncionario =
    QStringLiteral("SELECT SETOR, CODCON, CODCEI, LOTE_PAGTO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?");

// The employee's items of the month that go into the history (his code, the month, the
// company), in the order of their key.
const QString TextoItens = QStringLiteral(
    "SELECT R.CODRDE, R.TIPORDE, R.INCADC, R.INCEXTRA, R.INCFGTS, R.INCINSS, R.INCIRRF, R.INCRSR, "
    "R.INCSINDICAL, R.QUANT, R.TIPO, R.VALOR, R.TOTPARC, R.DECIMO, R.FERIAS, R.OBSERVACAO, "
    "R.ORIGEM, T.CTACONTABIL FROM RDEMES R LEFT JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
    "AND T.EMPRESA = R.EMPRESA WHERE R.MATFUN = ? AND R.MESANO = ? AND R.EMPRESA = ? "
    "AND R.TIPORDE <> 9 ORDER BY R.CODRDE, R.TIPORDE, R.TIPO");

const QString TextoLiberado =
    QStringLiteral("UPDATE FOLMES SET STATUS = 2 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?");

// The reads of one employee's release, each with its read for a block of employees: his
// header as the list reads it alone, his registry columns and his items. The block reads
// order by the employee's code as an expression ("+ 0"): ordered by a column that leads an
// index, Firebird walks that index in order through the whole table. The items' order (the
// key past the employee) is total: no two of his rows tie.
std::vector<db::FormaAntecipada> formasDaLiberacao(const CabecalhoUnico &unico, int empresa, const QString &mesAno)
{
    std::vector<db::FormaAntecipada> f;
    f.push_back(unico.formaDoBloco());
    db::FormaAntecipada fun;
    fun.texto = TextoFuncionario;
    fun.parametroFuncionario = 0;
    fun.outros = {empresa};
    fun.bloco = QStringLiteral("SELECT SETOR, CODCON, CODCEI, LOTE_PAGTO, CODIGO AS MATFUN_BLOCO FROM FUNCIONARIOS "
                               "WHERE CODIGO IN {BLOCO} AND EMP = ? "
                               "PLAN SORT (FUNCIONARIOS INDEX (PK_FUNCIONARIOS)) ORDER BY CODIGO + 0");
    fun.tabelas = {QStringLiteral("FUNCIONARIOS")};
    f.push_back(std::move(fun));
    db::FormaAntecipada itens;
    itens.texto = TextoItens;
    itens.parametroFuncionario = 0;
    itens.outros = {mesAno, empresa};
    itens.bloco = QStringLiteral(
        "SELECT R.CODRDE, R.TIPORDE, R.INCADC, R.INCEXTRA, R.INCFGTS, R.INCINSS, R.INCIRRF, R.INCRSR, "
        "R.INCSINDICAL, R.QUANT, R.TIPO, R.VALOR, R.TOTPARC, R.DECIMO, R.FERIAS, R.OBSERVACAO, "
        "R.ORIGEM, T.CTACONTABIL, R.MATFUN AS MATFUN_BLOCO FROM RDEMES R LEFT JOIN TABREMDESC T "
        "ON T.CODIGO = R.CODRDE AND T.EMPRESA = R.EMPRESA WHERE R.MATFUN IN {BLOCO} AND R.MESANO = ? "
        "AND R.EMPRESA = ? AND R.TIPORDE <> 9 "
        "PLAN SORT (JOIN (R INDEX (PK_RDEMES), T INDEX (PK_TABREMDESC))) "
        "ORDER BY R.MATFUN + 0, R.CODRDE, R.TIPORDE, R.TIPO");
    itens.tabelas = {QStringLiteral("RDEMES")};
    itens.tabelasComuns = {QStringLiteral("TABREMDESC")};
    f.push_back(std::move(itens));
    return f;
}

// Why a header whose INSS and IRRF wait for another link of the person is not released,
// and what the clerk does: a link not calculated yet first, then this one again.
QString textoImpostosPendentes(db::Connection &c, int matFun, int empresa, const QString &mesAno)
{
    const auto cpf = c.execute(QStringLiteral("SELECT CPF, SEQCPF FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                               {matFun, empresa});
    QStringList calculados, semCalculo;
    if (!cpf.rows.empty()) {
        // only the links before this one count for its taxes
        DocumentoVinculo proprio;
        proprio.seqCpf = std::max(1, cpf.rows[0][1].toInt());
        proprio.empresa = empresa;
        proprio.matFun = matFun;
        for (const VinculoDoMes &v : OutrosVinculosDoMes(c, cpf.rows[0][0].toString(), mesAno, matFun, empresa))
            if (AntesNoCpf(DocumentoDoMes(v), proprio))
                (v.calculado ? calculados : semCalculo)
                    << QStringLiteral("%1 - %2 (empresa %3)").arg(v.matFun).arg(v.nome).arg(v.empresa);
    }
    if (!semCalculo.isEmpty())
        return QStringLiteral("o INSS e o IRRF aguardam o outro vínculo do mesmo CPF, %1, ainda não calculado neste "
                              "mês: calcule-o com \"Calcular Um\" e depois este funcionário de novo antes de liberar.")
            .arg(semCalculo.join(QStringLiteral(", ")));
    return QStringLiteral("o INSS e o IRRF aguardam o outro vínculo do mesmo CPF%1: calcule este funcionário de novo "
                          "com \"Calcular Um\" antes de liberar.")
        .arg(calculados.isEmpty() ? QString()
                                  : QStringLiteral(", ") + calculados.join(QStringLiteral(", ")) +
                                        QStringLiteral(", calculado depois dele"));
}

} // namespace

// What "Liberar Todos" reads once per block of employees of the list's company and month.
struct LiberacaoFolha::Execucao {
    int empresa = 0;
    QString mesAno;
    EmpresaLiberacao dadosEmpresa;
    // The lots found with nothing paid since the block started, each asked by its own key
    // (the month's paid headers of that lot alone, never every header the run has released
    // so far). Releases only write headers of STATUS 2 or 3, so a lot found unpaid stays
    // unpaid through the run; a lot found paid is asked again for the next employee (the run
    // may have released over the only paid header of it).
    std::set<int> lotesSemPagamento;

    void le(db::Connection &c)
    {
        dadosEmpresa = leEmpresa(c, empresa);
        lotesSemPagamento.clear();
    }
    bool de(int emp, const QString &mes) const { return emp == empresa && mes == mesAno; }
};

QString textoLotePago(int lote, const QString &nome)
{
    return QStringLiteral("Situação do Lote - ") + StrZero(lote, 3) +
           QStringLiteral(" Não permite incluir novo funcionário ") + QLatin1Char('\r') + QStringLiteral("por isso - ") +
           nome + QStringLiteral(" Será incluso no lote 99");
}

LiberacaoFolha::LiberacaoFolha(TDMDados &dados, TFuncCalc_DM &calc)
    : m_dados(dados)
    , m_calc(calc)
{
}

bool LiberacaoFolha::autorizacaoPagamento()
{
    ClientDataSet &par = *m_calc.ParSis_CDS;
    if (!par.active())
        par.open();
    else
        par.refresh();
    if (!par.locate(QStringLiteral("PAR_ID"), {ChaveParametro(QStringLiteral("AUT_PAG"))}))
        return false;
    return campo(par, "PAR_VALOR").asString().trimmed() == QLatin1String("S");
}

bool LiberacaoFolha::TransfereHistorico(int matFun)
{
    return transfere(matFun, true);
}

bool LiberacaoFolha::transfere(int matFun, bool releCabecalho)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    db::Connection &c = m_dados.TOLV.connection();
    if (releCabecalho)
        fol.refresh();
    const int status = int(campo(fol, "STATUS").asInteger());
    if (status == 2)
        return false;
    const int empresa = int(campo(fol, "EMPRESA").asInteger());
    const QString mesAno = campo(fol, "MESANO").asString().trimmed();
    const QString nome = campo(fol, "NOMEFUN").asString().trimmed();
    const int mes = mesAno.left(2).toInt();
    const bool daExecucao = m_execucao && m_execucao->de(empresa, mesAno);

    const EmpresaLiberacao emp = daExecucao ? m_execucao->dadosEmpresa : leEmpresa(c, empresa);
    if (emp.divisor.isZero())
        throw RecusaCalculo(QStringLiteral("O divisor da multa do FGTS da empresa (DIV_MULTAFGTS) está zerado: "
                                           "corrija o cadastro da empresa antes de liberar."));
    const auto fun = c.execute(TextoFuncionario, {matFun, empresa});
    const QVariant setor = fun.rows.empty() ? QVariant() : fun.rows[0][0];
    const QVariant codcon = fun.rows.empty() ? QVariant() : fun.rows[0][1];
    const QVariant codcei = fun.rows.empty() ? QVariant() : fun.rows[0][2];
    const int lotePagto = fun.rows.empty() ? 0 : fun.rows[0][3].toInt();

    // the period of an ordinary month; the 13th-salary runs ("13", "14") are of December
    QVariant datIni, datFim;
    if (mes >= 1 && mes <= 14) {
        const QDate ini(mesAno.mid(2).toInt(), std::min(mes, 12), 1);
        datIni = ini;
        datFim = ini.addMonths(1).addDays(-1);
    }

    int lote = mes;
    if (emp.pagLote == QLatin1String("S") && lotePagto > 0)
        lote = lotePagto;
    if (!daExecucao || m_execucao->lotesSemPagamento.count(lote) == 0) {
        if (lotePago(c, mesAno, lote, empresa)) {
            ShowMessage(textoLotePago(lote, nome));
            lote = 99;
        } else if (daExecucao) {
            m_execucao->lotesSemPagamento.insert(lote);
        }
    }

    const auto itens = c.execute(TextoItens, {matFun, mesAno, empresa});
    // A header never calculated (a second link of a CPF that "Calcular Todos" leaves to
    // "Calcular Um", or one included and not calculated) would go to the history and the pay
    // slip at 0,00. The calculation's mark tells, whatever the header came to (a job paying
    // 0,00 with a hand item only writes no item of its own).
    bool itemDoCalculo = false;
    for (const auto &r : itens.rows)
        itemDoCalculo = itemDoCalculo || r[10].toInt() == 0;
    const Field *marcaCalculo = fol.findField(QLatin1String(ColunaCalculado));
    if (!CabecalhoCalculado(marcaCalculo ? marcaCalculo->asString() : QString(), campo(fol, "SALMES").asCurrency(),
                            itemDoCalculo))
        throw RecusaCalculo(QStringLiteral("o funcionário não foi calculado neste mês: calcule-o com \"%1\" antes "
                                           "de liberar.")
                                .arg(mes >= 1 && mes <= 12 ? QStringLiteral("Calcular Um") : QStringLiteral("Calcula Um")));
    // A header whose taxes wait for another link of the person would go to the history and
    // the pay slip without its INSS and IRRF, or with a share worked out without that link.
    if (const Field *marca = fol.findField(QLatin1String(ColunaImpostosPendentes));
        marca && marca->asString().trimmed() == QLatin1String("S"))
        throw RecusaCalculo(textoImpostosPendentes(c, matFun, empresa, mesAno));

    const Currency basFgts = campo(fol, "BASFGTS").asCurrency();
    // The header's columns taken as the list has them, in the order of the statement's.
    static const char *const doCabecalho[] = {"BASEMP", "BASEXT", "BASFGTS", "BASINSS", "BASIRRF", "BASSIND", "BASDEC",
                                              "BASFER", "BRUTO",  "DESCTO", "LIQUIDO", "INSS",    "IRRF",    "SALFAM",
                                              "SALMAT", "SALMES", "DIASTRAB", "FUNCAO", "CODAFT", "DECIMO"};
    // the statement's text, the same for every employee
    static const QString textoHistorico = [] {
        QStringList colunas = {QStringLiteral("MATFUN"), QStringLiteral("MESANO"), QStringLiteral("EMPRESA")};
        for (const char *c1 : doCabecalho)
            colunas << QString::fromLatin1(c1);
        colunas << QStringLiteral("NOME") << QStringLiteral("CODSET") << QStringLiteral("CODCON")
                << QStringLiteral("COD_CEI") << QStringLiteral("DATINI") << QStringLiteral("DATFIM")
                << QStringLiteral("LOTE") << QStringLiteral("STATUS") << QStringLiteral("PROV_FER")
                << QStringLiteral("PROV_DEC") << QStringLiteral("MULTA_FGTS");
        QStringList marcas;
        for (int i = 0; i < colunas.size(); ++i)
            marcas << QStringLiteral("?");
        return QStringLiteral("UPDATE OR INSERT INTO FOLGERAL (%1) VALUES (%2) MATCHING (MATFUN, EMPRESA, MESANO)")
            .arg(colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    }();
    std::vector<QVariant> valores = {matFun, mesAno, empresa};
    valores.reserve(3 + std::size(doCabecalho) + 11);
    for (const char *c1 : doCabecalho)
        valores.push_back(campo(fol, c1).value());
    valores.insert(valores.end(),
                   {campo(fol, "NOMEFUN").value(), setor, codcon, codcei, datIni, datFim, lote, status == 3 ? 3 : 2,
                    valor((emp.provFer * basFgts) / 100), valor(basFgts / 12), valor((emp.multa * basFgts) / emp.divisor)});
    // (held, when the caller holds writes, until the commit)
    db::escreveSemContagem(c, textoHistorico, valores);

    const QString insere = QStringLiteral(
        "UPDATE OR INSERT INTO RDEGERAL (MATFUN, MESANO, CODRDE, EMPRESA, TIPORDE, INCADC, INCEXTRA, INCFGTS, "
        "INCINSS, INCIRRF, INCRSR, INCSINDICAL, QUANT, TIPO, VALOR, TOTPARC, DECIMO, FERIAS, OBSERVACAO, ORIGEM, "
        "VALREM, VALDES, CODSET, DATINI, DATFIM, CTA_CONTABIL) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
        "MATCHING (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE)");
    const QVariant codSet = campo(fol, "CODSET").value();
    for (const auto &r : itens.rows) {
        const QString codigo = r[0].toString().trimmed();
        const Currency v = moeda(r[11]);
        db::escreveSemContagem(c, insere,
                               {matFun, mesAno, codigo, empresa, r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9],
                                r[10], r[11], r[12], r[13], r[14], r[15], r[16],
                                valor(codigo < QLatin1String("501") ? v : Currency()),
                                valor(codigo > QLatin1String("500") ? v : Currency()), codSet, datIni, datFim,
                                r[17].isNull() ? QVariant(QString()) : r[17]});
    }
    return true;
}

void LiberacaoFolha::ComparaZuzaz()
{
    const Sessao &s = sessao();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    db::Connection &c = m_dados.TOLV.connection();
    fol.refresh();
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    const int empresa = int(campo(fol, "EMPRESA").asInteger());
    const Currency bruto = campo(fol, "BRUTO").asCurrency();
    const auto anterior = c.execute(
        QStringLiteral("SELECT BRUTO FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
        {matFun, s.MesAnterior, empresa});
    const Currency brutoAnterior = anterior.rows.empty() ? Currency() : moeda(anterior.rows[0][0]);
    if (brutoAnterior == bruto)
        return;

    // the automatic-payment earnings of both months, code by code
    std::map<QString, std::pair<Currency, Currency>> porCodigo;  // code -> (current, previous)
    Currency somaAtual, somaAnterior;
    const auto atual = c.execute(
        QStringLiteral("SELECT R.CODRDE, R.VALOR FROM RDEMES R JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
                       "AND T.EMPRESA = R.EMPRESA WHERE R.MESANO = ? AND R.MATFUN = ? AND R.EMPRESA = ? "
                       "AND R.CODRDE < '501' AND T.PAG_AUT = 'S' AND R.TIPORDE <> 9"),
        {s.MesAno, matFun, empresa});
    for (const auto &r : atual.rows) {
        porCodigo[r[0].toString().trimmed()].first += moeda(r[1]);
        somaAtual += moeda(r[1]);
    }
    const auto antes = c.execute(
        QStringLiteral("SELECT R.CODRDE, R.VALOR FROM RDEGERAL R JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
                       "AND T.EMPRESA = R.EMPRESA WHERE R.MESANO = ? AND R.MATFUN = ? AND R.EMPRESA = ? "
                       "AND R.CODRDE < '501' AND T.PAG_AUT = 'S'"),
        {s.MesAnterior, matFun, empresa});
    for (const auto &r : antes.rows) {
        porCodigo[r[0].toString().trimmed()].second += moeda(r[1]);
        somaAnterior += moeda(r[1]);
    }
    if (somaAtual == somaAnterior)
        return;

    const auto fl = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM FLCOMP WHERE MATFUN = ? AND MESANO = ? "
                                             "AND EMPRESA = ? ORDER BY CODIGO"),
                              {matFun, s.MesAno, empresa});
    if (fl.rows.empty()) {
        const auto f = c.execute(QStringLiteral("SELECT FUNCAO FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"),
                                 {matFun, empresa});
        c.execute(QStringLiteral("INSERT INTO FLCOMP (MATFUN, EMPRESA, CODSET, FUNCAO, CODCON, MESANO, VL_ANT, VL_ATU, "
                                 "DIFERENCA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {matFun, empresa, campo(fol, "CODSET").value(), f.rows.empty() ? QVariant() : f.rows[0][0],
                   campo(fol, "CODCON").value(), s.MesAno, valor(brutoAnterior), valor(bruto),
                   valor(bruto - brutoAnterior)});
    } else {
        c.execute(QStringLiteral("UPDATE FLCOMP SET VL_ANT = ?, VL_ATU = ?, DIFERENCA = ? WHERE CODIGO = ?"),
                  {valor(brutoAnterior), valor(bruto), valor(bruto - brutoAnterior), fl.rows[0][0]});
    }
    for (const auto &[codigo, par] : porCodigo) {
        const Currency diferenca = par.first - par.second;
        if (diferenca.isZero())
            continue;
        const auto rd = c.execute(QStringLiteral("SELECT FIRST 1 CODIGO FROM RDCOMP WHERE MATFUN = ? AND MESANO = ? "
                                                 "AND CODRDE = ? AND EMPRESA = ? ORDER BY CODIGO"),
                                  {matFun, s.MesAno, codigo, empresa});
        if (rd.rows.empty())
            c.execute(QStringLiteral("INSERT INTO RDCOMP (MATFUN, EMPRESA, MESANO, CODRDE, VL_ATU, VL_ANT, DIFERENCA) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      {matFun, empresa, s.MesAno, codigo, valor(par.first), valor(par.second), valor(diferenca)});
        else
            c.execute(QStringLiteral("UPDATE RDCOMP SET VL_ATU = ?, VL_ANT = ?, DIFERENCA = ? WHERE CODIGO = ?"),
                      {valor(par.first), valor(par.second), valor(diferenca), rd.rows[0][0]});
    }
    c.execute(QStringLiteral("UPDATE FOLMES SET STATUS = 3 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
              {matFun, empresa, campo(fol, "MESANO").asString()});
    fol.refresh();
}

// One employee's release in one transaction; false (rolled back, message shown) on a
// refusal.
bool LiberacaoFolha::liberaAtual(bool autPag)
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    const int empresa = int(campo(fol, "EMPRESA").asInteger());
    const QString mesAno = campo(fol, "MESANO").asString();
    const QString nome = campo(fol, "NOMEFUN").asString().trimmed();
    db::Connection &c = m_dados.TOLV.connection();
    c.startTransaction();
    QString motivo;
    try {
        // The employee's writes travel together with his commit (or with the comparison's
        // next read), his history header's totals worked out once after his items. The
        // header was just read (the list stands on him alone): read again only when the
        // comparison wrote.
        db::AdiaEscritas adia(c, totaisDoHistoricoPorLote());
        const long escritas = db::escritasAoBanco();
        if (autPag)
            ComparaZuzaz();
        if (transfere(matFun, db::escritasAoBanco() != escritas))
            db::escreveSemContagem(c, TextoLiberado, {matFun, empresa, mesAno});
        c.commit();
        // (the caller's CabecalhoUnico reopens the list)
        return true;
    } catch (const RecusaCalculo &e) {
        motivo = e.mensagem();
    } catch (const db::DbError &e) {
        motivo = TraduzMensagemErro(e);
    } catch (...) {
        if (c.inTransaction())
            c.rollback();
        fol.refresh();
        throw;
    }
    if (c.inTransaction())
        c.rollback();
    fol.refresh();
    ShowMessage(QStringLiteral("Liberação interrompida no funcionário ") + QString::number(matFun) +
                QStringLiteral(" - ") + nome + QStringLiteral(":\n") + motivo);
    return false;
}

bool LiberacaoFolha::LiberaUm()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return false;
    fol.refresh();
    if (campo(fol, "STATUS").asInteger() == 2) {
        ShowMessage(QStringLiteral("Calculos deste funcionário já foi liberado"));
        return false;
    }
    if (campo(fol, "LIQUIDO").asCurrency() < Currency()) {
        ShowMessage(QStringLiteral("Líquido negativo"));
        return false;
    }
    if (!prompter().confirm(QStringLiteral("Quer realmente Liberar este funcionário"), tituloLiberacao))
        return false;
    const bool autPag = autorizacaoPagamento();
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    bool ok = false;
    {
        CabecalhoUnico unico(fol, CabecalhoUnico::Colunas::DaLista);
        if (unico.abre(matFun))
            ok = liberaAtual(autPag);
    }
    if (!fol.isEmpty())
        MostraSituacao(m_dados);
    return ok;
}

int LiberacaoFolha::LiberaTodos()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active())
        return 0;
    if (!prompter().confirm(QStringLiteral("Quer realmente Liberar Todos os funcionários"), tituloLiberacao))
        return 0;
    const bool autPag = autorizacaoPagamento();
    // the headers TransfereHistorico refuses, read once: never calculated (1), or with the
    // INSS and IRRF waiting for another link of the person (2). Left out and named at the
    // end, the others released.
    std::map<int, int> recusados;
    for (const auto &r : m_dados.TOLV.connection()
                             .execute(QStringLiteral("SELECT MATFUN, RECUSA FROM (SELECT F.MATFUN, CASE WHEN "
                                                     "COALESCE(F.CALCULADO, '') <> 'S' AND "
                                                     "COALESCE(F.SALMES, 0) = 0 AND NOT EXISTS (SELECT 1 FROM RDEMES R "
                                                     "WHERE R.MATFUN = F.MATFUN AND R.EMPRESA = F.EMPRESA AND "
                                                     "R.MESANO = F.MESANO AND R.TIPO = 0 AND R.TIPORDE <> 9) THEN 1 "
                                                     "WHEN F.IMPOSTOS_PENDENTES = 'S' THEN 2 ELSE 0 END AS RECUSA "
                                                     "FROM FOLMES F WHERE F.MESANO = ? AND F.EMPRESA = ? AND "
                                                     "F.STATUS < 2) WHERE RECUSA > 0"),
                                      {fol.paramByName(QStringLiteral("wmes")).asString().trimmed(),
                                       fol.paramByName(QStringLiteral("wemp")).value().toInt()})
                             .rows)
        recusados[r[0].toInt()] = r[1].toInt();
    // the rows of the list as it stands, each visited once
    std::vector<int> lista;
    QStringList deixados, aguardando;
    for (fol.first(); !fol.eof(); fol.next()) {
        if (campo(fol, "STATUS").asInteger() >= 2 || campo(fol, "LIQUIDO").asCurrency() < Currency())
            continue;
        const int matFun = int(campo(fol, "MATFUN").asInteger());
        const auto recusa = recusados.find(matFun);
        const QString nome = QStringLiteral("%1 - %2").arg(matFun).arg(campo(fol, "NOMEFUN").asString().trimmed());
        if (recusa == recusados.end())
            lista.push_back(matFun);
        else
            (recusa->second == 1 ? deixados : aguardando) << nome;
    }
    int liberados = 0;
    {
        CabecalhoUnico unico(fol, CabecalhoUnico::Colunas::DaLista);
        unico.voltaPara(0);
        Execucao execucao;
        execucao.empresa = fol.paramByName(QStringLiteral("wemp")).value().toInt();
        execucao.mesAno = fol.paramByName(QStringLiteral("wmes")).asString().trimmed();
        struct Fim {
            Execucao *&emUso;
            ~Fim() { emUso = nullptr; }
        } fim{m_execucao};
        m_execucao = &execucao;
        // each employee's header, registry columns and items read for a block at a time
        LeituraAntecipadaCalculo antecipada(m_dados, formasDaLiberacao(unico, execucao.empresa, execucao.mesAno),
                                            lista);
        for (size_t i = 0; i < lista.size(); ++i) {
            if (antecipada.comeca(i))
                execucao.le(m_dados.TOLV.connection());
            const bool aberto = unico.abre(lista[i]);
            const bool liberado = aberto && liberaAtual(autPag);
            antecipada.termina(i);
            if (!aberto)
                continue;
            if (!liberado)
                break;
            ++liberados;
        }
    }
    if (!fol.isEmpty())
        MostraSituacao(m_dados);
    if (!aguardando.isEmpty())
        ShowMessage(QStringLiteral("Não liberado(s), INSS e IRRF à espera do outro vínculo do mesmo CPF: calcule o "
                                   "outro vínculo e depois cada um de novo com \"Calcular Um\" e libere-o.\n") +
                    aguardando.join(QLatin1Char('\n')));
    if (!deixados.isEmpty())
        ShowMessage(QStringLiteral("Não liberado(s), nunca calculado(s) neste mês: calcule cada um com \"Calcular Um\" "
                                   "e libere-o.\n") +
                    deixados.join(QLatin1Char('\n')));
    return liberados;
}

bool LiberacaoFolha::Recalcular()
{
    const Sessao &s = sessao();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return false;
    fol.refresh();
    const int matFun = int(campo(fol, "MATFUN").asInteger());
    const int empresa = int(campo(fol, "EMPRESA").asInteger());
    const QString mesAno = campo(fol, "MESANO").asString();
    db::Connection &c = m_dados.TOLV.connection();
    const auto historico = c.execute(
        QStringLiteral("SELECT STATUS FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
        {matFun, mesAno, empresa});
    const int statusHistorico = historico.rows.empty() ? 0 : historico.rows[0][0].toInt();
    if (statusHistorico == 8 || statusHistorico == 9) {
        ShowMessage(QStringLiteral("Pagamento deste funcionário já foi ") +
                    (statusHistorico == 8 ? QStringLiteral("enviado ao banco") : QStringLiteral("confirmado")) +
                    QStringLiteral(": não é possível recalcular"));
        return false;
    }
    if (campo(fol, "STATUS").asInteger() > 2 && s.NivelUsuario < 2) {
        ShowMessage(QStringLiteral("Pagamento já foi autorizado solicite liberação"));
        return false;
    }
    if (!prompter().confirm(QStringLiteral("Tem Certeza que quer recalcular..."), QStringLiteral("Calculos Zuzaz")))
        return false;
    const bool autPag = autorizacaoPagamento();
    {
        db::TransactionScope t(c);
        c.execute(QStringLiteral("DELETE FROM RDEGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                  {matFun, mesAno, empresa});
        c.execute(QStringLiteral("DELETE FROM FOLGERAL WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                  {matFun, mesAno, empresa});
        c.execute(QStringLiteral("UPDATE FOLMES SET STATUS = 0 WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                  {matFun, empresa, mesAno});
        if (autPag)
            c.execute(QStringLiteral("UPDATE FLCOMP SET STATUS = 'A' WHERE MATFUN = ? AND MESANO = ? AND EMPRESA = ?"),
                      {matFun, mesAno, empresa});
        t.commit();
    }
    fol.refresh();
    MostraSituacao(m_dados);
    return true;
}

} // namespace zuzaz
