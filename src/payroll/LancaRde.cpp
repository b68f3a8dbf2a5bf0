#include "LancaRde.h"

#include "data/Dados.h"
#include "data/ItemMes.h"
#include "data/Sessao.h"
#include "payroll/SituacaoMes.h"
#include "platform/dataset/InsercoesSemRetorno.h"
#include "platform/db/FbConnection.h"
#include "platform/db/Viagens.h"

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

// value / 30 x quantity on the 30-day month, one rounding to the fourth decimal.
Currency proporcional(const Currency &valor, const Currency &quant)
{
    return Currency::fromRaw(
        divideRounded(__int128(valor.raw()) * quant.raw(), __int128(30) * Currency::Scale, Rounding::HalfEven));
}

// The first open occurrence of the employee as the calculation left it; 0 without one.
int ocorrenciaAtual(TDMDados &dados)
{
    ClientDataSet &oco = *dados.CDS_Ocorrencias;
    if (!oco.active() || oco.isEmpty())
        return 0;
    return int(campo(oco, "CODIGO").asInteger());
}

// Applies the item; a refused one (shown with the database's reason by the reconcile
// dialog) is dropped, so that the dataset holds only what the database has.
void descartaRecusado(ClientDataSet &item)
{
    if (item.applyUpdates(0) > 0 && item.changeCount() > 0)
        item.cancelUpdates();
}

// The item found (the list's current row) is a calculated item the clerk altered on the
// calculation screen: a hand item whose typed value every calculation keeps.
bool alteradoPeloUsuario(ClientDataSet &item)
{
    if (item.isEmpty())
        return false;
    const Field *alterado = item.findField(QStringLiteral("ALTERADO"));
    return campo(item, "TIPO").asInteger() == ItemDigitado && alterado &&
           alterado->asString().trimmed() == QLatin1String("S");
}

// A code as the database compares a CHAR column: without the blanks on the right.
QString semBrancosADireita(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// The employee's items of the month, every kind, by the key alone: the month's index
// (MESANO, CODRDE) would read every item of the month.
const QString textoItensDoFuncionario = QStringLiteral(
    "SELECT * FROM RDEMES WHERE MATFUN= :WMATFUN AND MESANO= :WMES AND EMPRESA= :WEMP "
    "PLAN SORT (RDEMES INDEX (PK_RDEMES)) ORDER BY CODRDE, TIPORDE, TIPO");

} // namespace

LancamentoRde::LancamentoRde(TDMDados &dados)
    : m_dados(dados)
{
}

void LancamentoRde::abreItensDoFuncionario(int matFun, const QString &mesAno, int tipo)
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    const int empresa = sessao().CodEmpresa;
    // The month view's list (every kind but the complementary payroll's) serves the
    // look-ups of the other kinds.
    const bool lista = item.commandText() == textoItensDoFuncionario ||
                       (tipo != RdeComplementar && item.commandText() == TextoItensSituacao());
    if (item.active() && lista &&
        item.paramByName(QStringLiteral("WMATFUN")).value().toInt() == matFun &&
        item.paramByName(QStringLiteral("WMES")).value().toString() == mesAno &&
        item.paramByName(QStringLiteral("WEMP")).value().toInt() == empresa && item.changeCount() == 0)
        return;
    item.close();
    item.setCommandText(textoItensDoFuncionario);
    item.paramByName(QStringLiteral("WMATFUN")).setAsInteger(matFun);
    item.paramByName(QStringLiteral("WMES")).setAsString(mesAno);
    item.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    item.open();
}

bool LancamentoRde::abreItem(int matFun, const QString &mesAno, const QString &codigo, int tipo)
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    if (ItensEmMemoria) {
        abreItensDoFuncionario(matFun, mesAno, tipo);
        const QString cod = semBrancosADireita(codigo);
        const int fCod = item.fieldByName(QStringLiteral("CODRDE")).fieldNo() - 1;
        const int fTipoRde = item.fieldByName(QStringLiteral("TIPORDE")).fieldNo() - 1;
        const int fTipo = item.fieldByName(QStringLiteral("TIPO")).fieldNo() - 1;
        int achado = -1;
        qint64 menorTipo = 0;
        for (int i = 0, n = item.recordCount(); i < n; ++i) {
            if (item.valueAt(i, fTipoRde).toInt() != tipo ||
                semBrancosADireita(item.valueAt(i, fCod).toString()) != cod)
                continue;
            const qint64 origem = item.valueAt(i, fTipo).toLongLong();
            if (achado < 0 || origem < menorTipo) {
                achado = i;
                menorTipo = origem;
            }
        }
        if (achado < 0)
            return false;
        item.setRecNo(achado + 1);
        return true;
    }
    item.close();
    item.setCommandText(QStringLiteral("SELECT * FROM RDEMES WHERE MATFUN= :WMATFUN AND MESANO= :WMES "
                                       "AND CODRDE= :WCOD AND TIPORDE= :WTIPO AND EMPRESA= :WEMP ORDER BY TIPO"));
    item.paramByName(QStringLiteral("WMATFUN")).setAsInteger(matFun);
    item.paramByName(QStringLiteral("WMES")).setAsString(mesAno);
    item.paramByName(QStringLiteral("WCOD")).setAsString(codigo);
    item.paramByName(QStringLiteral("WTIPO")).setAsInteger(tipo);
    item.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    item.open();
    item.first();
    return !item.isEmpty();
}

void LancamentoRde::leCabecalho()
{
    m_escritasAoLerCabecalho = -1;
    m_dados.CDS_FolMes->refresh();
    m_escritasAoLerCabecalho = db::escritasAoBanco();
}

bool LancamentoRde::cabecalhoSemEscritaDepois() const
{
    return m_escritasAoLerCabecalho >= 0 && m_escritasAoLerCabecalho == db::escritasAoBanco();
}

void LancamentoRde::cabecalhoAlterado()
{
    if (ItensEmMemoria)
        m_cabecalhoDesatualizado = true;
    else
        leCabecalho();
}

void LancamentoRde::AtualizaCabecalho()
{
    if (!m_cabecalhoDesatualizado)
        return;
    leCabecalho();
    m_cabecalhoDesatualizado = false;
}

void LancamentoRde::ReleCabecalho()
{
    if (ItensEmMemoria && !m_cabecalhoDesatualizado)
        return;
    leCabecalho();
    m_cabecalhoDesatualizado = false;
}

void LancamentoRde::posicionaItem(bool achou, int matFun, const QString &mesAno, const QString &codigo, int tipo,
                                  const Currency &valor)
{
    ClientDataSet &item = *m_dados.CDS_RdeMes;
    if (achou) {
        item.edit();
        campo(item, "EMPRESA").setAsInteger(sessao().CodEmpresa);
    } else {
        item.append();
        campo(item, "MATFUN").setAsInteger(matFun);
        campo(item, "CODRDE").setAsString(codigo);
        campo(item, "EMPRESA").setAsInteger(sessao().CodEmpresa);
        campo(item, "MESANO").setAsString(mesAno);
        campo(item, "TIPORDE").setAsInteger(tipo);
        // What the table gives a new row, set here so the row in the list is the row
        // stored without reading it back.
        campo(item, "TIPO").setAsInteger(ItemCalculado);
        campo(item, "STATUS").setAsInteger(0);
        campo(item, "PAG_AUT").setAsString(QStringLiteral("S"));
    }
    campo(item, "VALOR").setAsCurrency(valor);
}

bool LancamentoRde::reflexoDSR(const QString &mesAno, const Currency &valor, Currency &reflexo) const
{
    ClientDataSet &calend = *m_dados.CDS_Calend;
    if (!calend.active())
        return false;
    const QVariant dias = calend.lookup(QStringLiteral("MESANO"), {mesAno}, QStringLiteral("UTIL;DOMINGOS;FERIASDOS"));
    const QVariantList v = dias.toList();
    if (v.size() != 3)
        return false;
    const qint64 util = v[0].toLongLong();
    // A month without working days has no rest-day proportion.
    if (util <= 0)
        return false;
    reflexo = valor.mulDiv(v[1].toLongLong() + v[2].toLongLong(), util);
    return true;
}

Currency LancamentoRde::somaComReflexo(int matFun, const QString &mesAno, int tipo, const QString &codRef) const
{
    const auto r = m_dados.TOLV.connection().execute(
        QStringLiteral("SELECT SUM(R.VALOR) FROM RDEMES R JOIN TABREMDESC T ON T.CODIGO = R.CODRDE "
                       "AND T.EMPRESA = R.EMPRESA WHERE R.MATFUN = ? AND R.MESANO = ? AND R.EMPRESA = ? "
                       "AND R.TIPORDE = ? AND T.RSR = 'S' AND T.COD_REF = ?"),
        {matFun, mesAno, sessao().CodEmpresa, tipo, codRef});
    return r.rows.empty() ? Currency() : Currency::fromVariant(r.rows[0][0]).value_or(Currency());
}

int LancamentoRde::tipoGravado(bool achouRubrica, const QString &codigo, int tipo)
{
    if (achouRubrica && campo(*m_dados.CDS_TabRde, "SALMAT").asInteger() == 1 && ocorrenciaAtual(m_dados) == 115 &&
        tipo != RdeFerias)
        tipo = RdeSalario;
    // The 13th-salary codes are stored as kind 8: the item is looked for under that kind,
    // so that a second write replaces it instead of adding another.
    return TipoRdeDoCodigo(codigo, tipo);
}

int LancamentoRde::TipoGravado(const QString &codigo, int tipo)
{
    return tipoGravado(LocalizaRubrica(m_dados, codigo), codigo, tipo);
}

void LancamentoRde::LancaRde(int matFun, int proRata, int tipo, const QString &codigo, const Currency &quant,
                             const Currency &valorInformado)
{
    const bool achouRubrica = LocalizaRubrica(m_dados, codigo);
    ClientDataSet &tabRde = *m_dados.CDS_TabRde;

    Currency valor = valorInformado;
    if (proRata > 0)
        valor = proporcional(valor, quant);

    tipo = tipoGravado(achouRubrica, codigo, tipo);

    ClientDataSet &folMes = *m_dados.CDS_FolMes;
    const QString mesAno = campo(folMes, "MESANO").asString();
    const bool achou = abreItem(matFun, mesAno, codigo, tipo);

    if (valor <= Currency() || valor.rounded(2, Rounding::HalfAwayZero).isZero())
        return;
    if (achou && alteradoPeloUsuario(*m_dados.CDS_RdeMes))
        return;

    ClientDataSet &item = *m_dados.CDS_RdeMes;
    posicionaItem(achou, matFun, mesAno, codigo, tipo, valor);
    CopiaIncidencias(achouRubrica ? &tabRde : nullptr, item);
    campo(item, "QUANT").setAsCurrency(quant);
    campo(item, "TOTPARC").setAsString(Parcela);
    if (Emprestimos && Emprestimos->active() && !Emprestimos->isEmpty() &&
        campo(*Emprestimos, "CODRDE").asString().trimmed() == codigo.trimmed())
        campo(item, "ORIGEM").setAsInteger(campo(*Emprestimos, "CODIGO").asInteger());
    campo(item, "CODSET").setAsString(campo(folMes, "CODSET").asString());
    item.post();
    descartaRecusado(item);
    cabecalhoAlterado();

    if (achouRubrica && campo(tabRde, "RSR").asString() == QLatin1String("S") &&
        campo(*m_dados.CDS_Funcionarios, "PGDSR").asInteger() == 0) {
        const QString codRef = campo(tabRde, "COD_REF").asString().trimmed();
        Currency reflexo;
        // The reflex of the items as stored (in cents) of the item's kind, never the row
        // the item list happens to stand on after the refresh (on the one-employee road
        // that was the salary). Every item of the month whose reflex goes under the same
        // code counts: overtime at 50 % (110) and at 100 % (125) share one reflex item,
        // the reflex of their sum (Lei 605/1949 art. 7º; TST Súmula 172), never the
        // last one's alone.
        // Without a reflex code there is no item to write it under.
        if (!codRef.isEmpty() && reflexoDSR(mesAno, somaComReflexo(matFun, mesAno, tipo, codRef), reflexo))
            LancaRdeSimples(matFun, tipo, codRef, Currency(), reflexo);
    }
    if (ReleItem)
        item.refresh();
}

void LancamentoRde::LancaRdeSimples(int matFun, int tipo, const QString &codigo, const Currency &quant,
                                    const Currency &valor)
{
    const bool achouRubrica = LocalizaRubrica(m_dados, codigo);
    ClientDataSet &folMes = *m_dados.CDS_FolMes;
    const QString mesAno = campo(folMes, "MESANO").asString();
    const bool achou = abreItem(matFun, mesAno, codigo, tipo);
    if (achou && alteradoPeloUsuario(*m_dados.CDS_RdeMes))
        return;

    ClientDataSet &item = *m_dados.CDS_RdeMes;
    posicionaItem(achou, matFun, mesAno, codigo, tipo, valor);
    CopiaIncidencias(achouRubrica ? m_dados.CDS_TabRde : nullptr, item);
    campo(item, "QUANT").setAsCurrency(quant);
    campo(item, "TOTPARC").setAsString(Parcela);
    campo(item, "CODSET").setAsString(campo(folMes, "CODSET").asString());
    item.post();
    descartaRecusado(item);
    cabecalhoAlterado();
    if (ReleItem)
        item.refresh();
}

void ItensSemReleitura(TDMDados &dados, bool ligado)
{
    // The columns RDEMES fills on a new row: its defaults and what its BEFORE INSERT
    // trigger gives (kind and origin, the value in cents, the earning/deduction split).
    static const QStringList preenchidas = {
        QStringLiteral("TIPORDE"), QStringLiteral("TIPO"),     QStringLiteral("VALOR"),       QStringLiteral("QUANT"),
        QStringLiteral("VALREM"),  QStringLiteral("VALDES"),   QStringLiteral("INCINSS"),     QStringLiteral("INCIRRF"),
        QStringLiteral("INCSINDICAL"), QStringLiteral("INCFGTS"), QStringLiteral("INCEXTRA"), QStringLiteral("INCRSR"),
        QStringLiteral("INCADC"),  QStringLiteral("STATUS"),   QStringLiteral("PAG_AUT"),
    };
    setInsertsWithoutReturning(*dados.CDS_RdeMes, ligado, preenchidas);
}

void AbreFuncionario(TDMDados &dados)
{
    ClientDataSet &func = *dados.CDS_Funcionarios;
    func.close();
    func.setCommandText(QStringLiteral("select * from funcionarios where codigo= :WCOD and emp= :WEMP"));
    func.paramByName(QStringLiteral("WCOD")).setAsInteger(campo(*dados.CDS_FolMes, "MATFUN").asInteger());
    func.paramByName(QStringLiteral("WEMP")).setAsInteger(sessao().CodEmpresa);
    func.open();
}

} // namespace zuzaz
