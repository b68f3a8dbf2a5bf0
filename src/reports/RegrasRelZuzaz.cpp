/*
 * Rules behind the payroll report centre: loading a month, narrowing it to one batch, assigning
 * batches, building label texts and setting the print flags. CarregaFolhaRelatorio comes first,
 * because the batch filter and the totals work on the datasets it opens in TDMRelat.
 * FiltraLoteFolha then narrows the payroll to the current batch summary row, using the expression
 * from FiltroDoLote. MesRelatorio and FiltroLote are globals that hold the current month and view
 * for the rest of the program. The flag functions at the end bypass the datasets and run their
 * updates directly on the connection.
 */
#include "RegrasRelZuzaz.h"

#include "DMRelatorios.h"
#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasTexto.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/currency/DisplayMask.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

QString MesRelatorio;
qint64 MatFunComp = 0;
QString NomeLocalizado;
bool FiltroLote = false;

// Kept as raw UTF-8 bytes, some of them accented, so code that shows one converts it with
// QString::fromUtf8.
const char *const TextoSemRegistros = "Nenhum registro encontrado para estes parametros";
const char *const TextoLoteZero = "Lote Zero impossivel imprimir...";
const char *const TextoSemAcaoLote = "Selecione o Tipo de Ação...";
const char *const TextoColunaProibida = "Não é permitido pesquisar nesta coluna";

namespace {

const QString FormatoValor = QStringLiteral("#,##0.00");

QString valor(const Currency &v)
{
    return report::formatMask(v, FormatoValor);
}

// Null reads as 0, so a row with no batch and a row in batch 0 are treated alike by the callers
// below.
qint64 inteiro(ClientDataSet &cds, const char *campo)
{
    const Field &f = cds.fieldByName(QString::fromLatin1(campo));
    return f.isNull() ? 0 : f.asInteger();
}

// A text literal of the filter language (quotes doubled).
QString literal(const QString &texto)
{
    // Without the doubling, a quote inside the value would end the literal early: D'1 becomes
    // 'D''1'.
    QString t = texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

} // namespace

QString MesRelatorioDe(int mes, const QString &ano)
{
    // Month 3 with the year typed as " 2024 " gives "032024".
    return StrZero(mes, 2) + ano.trimmed();
}

int CarregaFolhaRelatorio(TDMRelat &relat, const QString &mesRelatorio)
{
    const Sessao &s = sessao();
    FiltroLote = false;
    MesRelatorio = mesRelatorio;

    ClientDataSet &folha = *relat.CDS_Zuzaz;
    // Closed before the parameters change so that open() fetches the new month, and the old filter
    // is dropped because a batch filter left from the previous month would hide rows.
    folha.close();
    folha.setFiltered(false);
    folha.setFilter(QString());
    folha.paramByName(QStringLiteral("wmes")).setAsString(mesRelatorio);
    folha.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    folha.paramByName(QStringLiteral("wusu")).setAsInteger(s.CodUsuario);
    folha.paramByName(QStringLiteral("wtab")).setAsInteger(s.NumTabSalarios);
    folha.setIndexFieldNames(QStringLiteral("MATFUN"));
    folha.open();
    folha.first();

    ClientDataSet &itens = *relat.CDS_RdeGeral;
    if (!itens.active())
        itens.open();
    itens.setFilter(QStringLiteral("TIPORDE <> 9"));
    itens.setFiltered(true);

    ClientDataSet &lotes = *relat.CDS_ResLotes;
    lotes.close();
    lotes.paramByName(QStringLiteral("wmes")).setAsString(mesRelatorio);
    lotes.paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    lotes.open();
    lotes.first();
    return folha.recordCount();
}

QString TextoTotaisFolha(const TDMRelat &relat)
{
    return StrZero(relat.CDS_Zuzaz->recordCount(), 5) + QString::fromUtf8(" Funcionários -> TOTAIS ")
        + valor(relat.TBRUTO()) + QStringLiteral("  ") + valor(relat.TDESC()) + QStringLiteral("  ")
        + valor(relat.TOTAL());
}

QString TextoTotaisLote(const TDMRelat &relat)
{
    return StrZero(relat.CDS_Zuzaz->recordCount(), 5) + QString::fromUtf8(" Funcionários Encontrados R$..: ")
        + valor(relat.TOTAL());
}

QString FiltroDoLote(qint64 lote, qint64 status, const QString &remessa)
{
    // The remittance is appended after both arg() calls, so a "%1" inside it is never taken for a
    // placeholder. Batch 7, status 1 and a blank remittance give "LOTE=7 and status = 1 and
    // (remerssa='' or remerssa is null)". Trimming serves only the blank test; a filled remittance
    // is compared exactly as received.
    QString filtro = QStringLiteral("LOTE=%1 and status = %2 and ").arg(lote).arg(status);
    if (remessa.trimmed().isEmpty())
        filtro += QStringLiteral("(remerssa='' or remerssa is null)");
    else
        filtro += QStringLiteral("remerssa=") + literal(remessa);
    return filtro;
}

bool FiltraLoteFolha(TDMRelat &relat, TDMDados &dados, ClientDataSet *setUsu, QString &totais)
{
    ClientDataSet &resumo = *relat.CDS_ResLotes;
    // Both refusals come before anything is changed, so a false return leaves the sector ticks,
    // the filter, totais and FiltroLote as they were.
    if (!resumo.active() || resumo.isEmpty())
        return false;
    const qint64 lote = inteiro(resumo, "LOTE");
    if (lote == 0) {
        ShowMessage(QString::fromUtf8(TextoLoteZero));
        return false;
    }
    dados.MarcaTodosSetUsu(0, setUsu);
    totais.clear();
    ClientDataSet &folha = *relat.CDS_Zuzaz;
    folha.setFilter(FiltroDoLote(lote, inteiro(resumo, "STATUS"),
                                 resumo.fieldByName(QStringLiteral("REMERSSA")).asString()));
    folha.setFiltered(true);
    // The totals are read only after the filter is on, since they describe the visible rows. With
    // no row left the text stays empty, yet FiltroLote still becomes true.
    if (!folha.isEmpty())
        totais = TextoTotaisLote(relat);
    FiltroLote = true;
    return true;
}

std::pair<int, QString> MarcaDaEscolha(EscolhaSetores escolha, const QString &codigoSetor)
{
    const QString todos = QStringLiteral("T  ");
    switch (escolha) {
    case EscolhaSetores::MarcarTodos:
        return {0, todos};
    case EscolhaSetores::MarcarSecretaria:
        // Sector "012345" gives "012"; a code shorter than three characters is passed whole.
        return {0, codigoSetor.left(3)};
    case EscolhaSetores::MarcarSetor:
        return {0, codigoSetor};
    case EscolhaSetores::DesmarcarTodos:
        return {1, todos};
    case EscolhaSetores::DesmarcarSecretaria:
        return {1, codigoSetor.left(3)};
    case EscolhaSetores::DesmarcarSetor:
        return {1, codigoSetor};
    }
    // Reached only by a value outside the enum, which then counts as ticking all.
    return {0, todos};
}

int GravaLoteFolha(ClientDataSet &zuzaz, AcaoLote acao, qint64 lote)
{
    if (acao == AcaoLote::Nenhuma) {
        ShowMessage(QString::fromUtf8(TextoSemAcaoLote));
        return 0;
    }
    if (!ConfirmaSimNao(QStringLiteral("Confirma Lote ?"), QStringLiteral("Pagto")))
        return 0;
    if (!zuzaz.active() || zuzaz.isEmpty())
        return 0;
    // A row already in a batch and sent, authorised or paid stays where the bank knows it.
    auto travada = [&] { return inteiro(zuzaz, "LOTE") > 0 && inteiro(zuzaz, "STATUS") > 2; };
    if (travada()) {
        ShowMessage(QString::fromUtf8("Situção não permite mudar lote. Para reenviar ao banco vá\n"
                                      "na tela de crédito conta e mude a coluna creditar para sim..."));
        return 0;
    }

    // The rows as shown now: a row given another batch may leave a batch filter, so the
    // walk goes by employee, each visited once.
    QList<qint64> funcionarios;
    if (acao == AcaoLote::Selecionado) {
        funcionarios << inteiro(zuzaz, "MATFUN");
    } else {
        for (zuzaz.first(); !zuzaz.eof(); zuzaz.next())
            funcionarios << inteiro(zuzaz, "MATFUN");
    }
    int gravados = 0;
    for (qint64 matFun : funcionarios) {
        // Also moves the cursor to the employee, which the tests and the edit below depend on; a
        // number no longer found is skipped.
        if (!zuzaz.locate(QStringLiteral("MATFUN"), {matFun}))
            continue;
        // Status 9 is tested separately because travada() lets a paid row without a batch through.
        // A row already in the requested batch is neither rewritten nor counted.
        if (inteiro(zuzaz, "STATUS") == 9 || travada() || inteiro(zuzaz, "LOTE") == lote)
            continue;
        zuzaz.edit();
        zuzaz.fieldByName(QStringLiteral("LOTE")).setAsInteger(lote);
        zuzaz.post();
        zuzaz.applyUpdates(0);
        ++gravados;
    }
    return gravados;
}

void MarcaTodosContratos(db::Connection &conexao, int empresa)
{
    conexao.execute(QStringLiteral("update tipocontrato set tipocontrato.imprim = 0 where tipocontrato.empresa = ?"),
                    {empresa});
}

void InvertePdfFuncionario(db::Connection &conexao, int empresa, qint64 matFun, const QString &mesAno,
                           const QString &imprimAtual)
{
    // The new flag derives from the value the caller passes, not from the stored one: "N " gives
    // "S", while "S" or an empty text gives "N".
    const QString novo = imprimAtual.trimmed() != QLatin1String("N") ? QStringLiteral("N") : QStringLiteral("S");
    conexao.execute(QStringLiteral("update folgeral set folgeral.imprim = ? where matfun = ? and mesano = ? "
                                   "and empresa = ?"),
                    {novo, matFun, mesAno, empresa});
}

void MarcaPdfMes(db::Connection &conexao, int empresa, const QString &mesAno, bool enviar)
{
    // No employee in the condition, so individual choices made through InvertePdfFuncionario for
    // that month are overwritten too.
    conexao.execute(QStringLiteral("update folgeral set folgeral.imprim = ? where mesano = ? and empresa = ?"),
                    {enviar ? QStringLiteral("S") : QStringLiteral("N"), mesAno, empresa});
}

} // namespace zuzaz
