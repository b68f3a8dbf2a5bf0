/*
 * Changes the payment state of payroll rows, opens the document of a bank batch, and edits the
 * payroll after closing: its items, its deletion and a row added by hand. Changes to the payroll
 * rows run through emTransacaoAuditada, so the row and its audit record are committed or rolled
 * back together. The functions work on the current row of shared datasets, which the caller must
 * position first, and share the FiltroLote flag and the month of the centre. Most refusals come
 * back as false or 0, while a failed write of a payroll row throws after the dataset is restored.
 */
#include "PagamentoFolha.h"

#include "DMRelatorios.h"
#include "RegrasRelZuzaz.h"
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/RegrasSalario.h"
#include "data/RotinasDialogos.h"
#include "data/RotinasSistema.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/Manutencao.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

// A missing field and a null both read as 0, so a row without status compares as status 0 in the
// checks below.
qint64 inteiro(const ClientDataSet &cds, const char *campo)
{
    const Field *f = cds.findField(QString::fromLatin1(campo));
    return !f || f->isNull() ? 0 : f->asInteger();
}

bool temLinha(const ClientDataSet &cds)
{
    return cds.active() && !cds.isEmpty();
}

// The table name that the audit records of this unit carry.
const QString TabelaFolha = QStringLiteral("FOLGERAL");

// Runs one audited unit on the client's database: the transaction spans the audit
// database; a failure rolls both back.
template <typename F>
auto emTransacaoAuditada(TDMDados &dados, F &&trabalho)
{
    db::Connection &con = dados.TOLV.connection();
    iniciaTransacaoAuditada(dados);
    try {
        // The result of trabalho decides the outcome: a false one rolls back without an exception,
        // which lets a step be given up quietly, and a true one commits.
        auto resultado = trabalho();
        if (con.inTransaction()) {
            if (resultado)
                con.commit();
            else
                con.rollback();
        }
        return resultado;
    } catch (...) {
        // The exception may come after the transaction has already ended, so it is rolled back
        // only if still open, and the error then goes on to the caller.
        if (con.inTransaction())
            con.rollback();
        throw;
    }
}

// The row must already be in edit; AlteraFolhaAuditada sees to that before it calls muda.
void marcaPago(ClientDataSet &folha, const QDate &data)
{
    folha.fieldByName(QStringLiteral("STATUS")).setAsInteger(StatusPago);
    folha.fieldByName(QStringLiteral("DATALT")).setAsDate(data);
}

} // namespace

// The month chosen in the report centre wins; the session's month serves only while none is
// chosen.
QString MesDoCentro()
{
    return MesRelatorio.isEmpty() ? sessao().MesAno : MesRelatorio;
}

// Changes the current row through muda and writes it together with its audit record, in one
// transaction. muda should only set fields, since edit, post and applyUpdates are done here.
void AlteraFolhaAuditada(TDMDados &dados, ClientDataSet &folha, const std::function<void(ClientDataSet &)> &muda)
{
    // Read before the change, because after the post a filtered list may stand on another
    // employee.
    const int matFun = int(inteiro(folha, "MATFUN"));
    try {
        emTransacaoAuditada(dados, [&] {
            folha.edit();
            muda(folha);
            // the row as it will be written (a filtered list may lose it on post)
            const RegistroLog registro{TabelaFolha, matFun, LogAlteracao, textoRegistroLog(folha)};
            folha.post();
            // applyUpdates reports failures as a count and does not stop the transaction by
            // itself; the throw is what causes the rollback.
            if (folha.applyUpdates(0) > 0)
                throw db::DbError(QString::fromUtf8("Pagamento do funcionário %1 não gravado").arg(matFun));
            dados.GravaRegistrosLog({registro});
            return true;
        });
    } catch (...) {
        // nothing of the change stays: the list shows the row as it is stored
        if (folha.state() != DataSetState::Browse)
            folha.cancel();
        // Two cases remain. If the row was not applied, its change is still in the log and is
        // dropped. If it was applied and a later step failed, the log is empty but the list holds
        // values that were rolled back, so the rows are read again.
        if (folha.changeCount() > 0)
            folha.cancelUpdates();
        else
            folha.refresh();
        throw;
    }
}

// Marks the current row, or all rows of the current batch, as paid on data, after one question.
// Returns how many were confirmed, 0 when there is nothing to confirm or the user says no.
int ConfirmaPagamento(TDMDados &dados, TDMRelat &relat, ConfirmacaoPagamento modo, const QDate &data)
{
    ClientDataSet &folha = *relat.CDS_Zuzaz;
    ClientDataSet &lotes = *relat.CDS_ResLotes;
    if (!temLinha(folha))
        return 0;
    // For a single row the row's own status decides; otherwise the batch summary does. Refusing a
    // batch already paid also matters to the loop below, which ends only because a row that
    // becomes paid no longer meets the filter on the old status.
    if (modo == ConfirmacaoPagamento::ApenasUm ? inteiro(folha, "STATUS") == StatusPago
                                               : !temLinha(lotes) || inteiro(lotes, "STATUS") == StatusPago)
        return 0;
    if (!ConfirmaSimNao(TextoConfirmaPagamento, TituloConfirmaPagamento))
        return 0;
    const auto pago = [&data](ClientDataSet &f) { marcaPago(f, data); };
    if (modo == ConfirmacaoPagamento::ApenasUm) {
        AlteraFolhaAuditada(dados, folha, pago);
        return 1;
    }

    // Every row of the batch, status and remittance; each one confirmed leaves the filter.
    folha.setFilter(FiltroDoLote(inteiro(lotes, "LOTE"), inteiro(lotes, "STATUS"),
                                 lotes.fieldByName(QStringLiteral("REMERSSA")).asString()));
    folha.setFiltered(true);
    int confirmados = 0;
    try {
        // Goes back to the first row each time instead of using next, since the confirmed row has
        // left the filter. With three rows the list shrinks 3, 2, 1, 0. Each row has its own
        // transaction, so a failure on the third leaves two paid.
        for (folha.first(); !folha.isEmpty(); folha.first()) {
            AlteraFolhaAuditada(dados, folha, pago);
            ++confirmados;
        }
    } catch (...) {
        // the rows confirmed so far stay confirmed; the list shows the whole month again
        folha.setFiltered(false);
        FiltroLote = false;
        throw;
    }
    folha.setFiltered(false);
    FiltroLote = false;
    // The list is loaded again for the month of the centre once the whole batch is done.
    CarregaFolhaRelatorio(relat, MesDoCentro());
    return confirmados;
}

// Only a paid row can go back to StatusAPagar; DATALT keeps the date it had.
bool DesmarcaPagamento(TDMDados &dados, TDMRelat &relat)
{
    ClientDataSet &folha = *relat.CDS_Zuzaz;
    if (!temLinha(folha) || inteiro(folha, "STATUS") != StatusPago)
        return false;
    if (!ConfirmaSimNao(TextoDesmarcaPagamento, QStringLiteral("Pagamento")))
        return false;
    AlteraFolhaAuditada(dados, folha,
                        [](ClientDataSet &f) { f.fieldByName(QStringLiteral("STATUS")).setAsInteger(StatusAPagar); });
    return true;
}

// Opens the document of the current batch, and prepares a new one when the batch has none. A paid
// batch opens only for user level 9.
bool AbreDocumentoLote(TDMRelat &relat, int nivelUsuario)
{
    ClientDataSet &lotes = *relat.CDS_ResLotes;
    ClientDataSet &folha = *relat.CDS_Zuzaz;
    if (!temLinha(lotes))
        return false;
    if (inteiro(lotes, "STATUS") == StatusPago && nivelUsuario != 9) {
        ShowMessage(TextoLoteConfirmado);
        return false;
    }
    const qint64 lote = inteiro(lotes, "LOTE");
    const QString mesAno = MesDoCentro();
    if (folha.active()) {
        folha.setFilter(QStringLiteral("LOTE=%1 and status = %2").arg(lote).arg(int(StatusEnviadoBanco)));
        folha.setFiltered(true);
    }
    FiltroLote = false;

    ClientDataSet &doc = *relat.LotePag_CDS;
    doc.close();
    doc.paramByName(QStringLiteral("WMES")).setAsString(mesAno);
    doc.paramByName(QStringLiteral("WLOTE")).setAsInteger(lote);
    doc.paramByName(QStringLiteral("wemp")).setAsInteger(sessao().CodEmpresa);
    doc.open();
    // The new row takes its count and amount from the batch summary and is left unposted, so the
    // user can complete it; GravaDocumentoLote posts it.
    if (doc.isEmpty()) {
        doc.append();
        doc.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
        doc.fieldByName(QStringLiteral("LOTE")).setAsInteger(lote);
        doc.fieldByName(QStringLiteral("MESANO")).setAsString(mesAno);
        doc.fieldByName(QStringLiteral("QUANT_ENV")).setAsInteger(inteiro(lotes, "WQTD"));
        doc.fieldByName(QStringLiteral("VALOR_ENV")).setValue(lotes.fieldByName(QStringLiteral("WLIQ")).value());
    }
    return true;
}

void GravaDocumentoLote(TDMRelat &relat)
{
    ClientDataSet &doc = *relat.LotePag_CDS;
    if (!doc.active())
        return;
    // Completes an edit or the insert begun by AbreDocumentoLote; a row only browsed has nothing
    // to post.
    if (doc.state() != DataSetState::Browse)
        doc.post();
    doc.applyUpdates(0);
}

void AbreItensPosFechamento(TDMDados &dados, qint64 matFun, const QString &mesAno)
{
    AbreRdeGeral(dados, int(matFun), mesAno);
}

// Starts an item for the employee from the current row of the catalogue CDS_TabRde, so the
// catalogue must already stand on the chosen code. The item stays in insert, without a VALOR,
// until SalvaItemPosFechamento.
void NovoItemPosFechamento(TDMDados &dados, qint64 matFun, const QString &mesAno, int empresa)
{
    ClientDataSet &itens = *dados.CDS_RdeGeral;
    ClientDataSet &cat = *dados.CDS_TabRde;
    if (!itens.active())
        AbreRdeGeral(dados, int(matFun), mesAno);
    itens.append();
    auto poe = [&itens](const char *campo, const QVariant &v) {
        itens.fieldByName(QString::fromLatin1(campo)).setValue(v);
    };
    poe("MATFUN", matFun);
    poe("EMPRESA", empresa);
    const struct {
        const char *item;
        const char *catalogo;
    } flags[] = {{"INCADC", "ADC"},     {"INCEXTRA", "EXTRA"}, {"INCFGTS", "FGTS"},
                 {"INCINSS", "INSS"},   {"INCIRRF", "IR"},     {"INCRSR", "RSR"},
                 {"INCSINDICAL", "SINDICAL"}, {"DECIMO", "DECIMO"}, {"FERIAS", "FERIAS"}};
    // Each incidence flag is copied from the catalogue under its other name, such as INCIRRF from
    // IR. A flag the catalogue does not have is left unset on the item.
    for (const auto &f : flags)
        if (const Field *c = cat.findField(QString::fromLatin1(f.catalogo)))
            poe(f.item, c->value());
    poe("MESANO", mesAno);
    poe("CODRDE", cat.fieldByName(QStringLiteral("CODIGO")).asString().trimmed());
    poe("QUANT", 30);
    poe("TIPO", 1);
}

// Writes the item being inserted or edited. False means there was none, or that the database
// refused it.
bool SalvaItemPosFechamento(TDMDados &dados)
{
    ClientDataSet &itens = *dados.CDS_RdeGeral;
    if (itens.state() == DataSetState::Browse || itens.state() == DataSetState::Inactive)
        return false;
    const QString codigo = itens.fieldByName(QStringLiteral("CODRDE")).asString().trimmed();
    const QVariant valor = itens.fieldByName(QStringLiteral("VALOR")).value();
    // The code picks the column that repeats VALOR: "500" and below go to VALREM, "501" and above
    // to VALDES. The comparison is between texts, so it follows numeric order only for codes of
    // three digits.
    if (codigo < QLatin1String("501"))
        itens.fieldByName(QStringLiteral("VALREM")).setValue(valor);
    if (codigo > QLatin1String("500"))
        itens.fieldByName(QStringLiteral("VALDES")).setValue(valor);
    itens.post();
    if (itens.applyUpdates(0) > 0)
        return false;
    return true;
}

// The access check comes first, so a user without the right to delete does not reach
// ConfirmaExclusao.
bool ExcluiItemPosFechamento(TDMDados &dados)
{
    ClientDataSet &itens = *dados.CDS_RdeGeral;
    if (!verificaAcesso(Operacao::Excluir, QStringLiteral("RDEGERAL"), &itens))
        return false;
    return dados.ConfirmaExclusao(itens);
}

// Deletes the current payroll row if its status is still below StatusPago, after the access check
// and a question.
bool ExcluiFolhaPosFechamento(TDMDados &dados, TDMRelat &relat)
{
    ClientDataSet &folha = *relat.CDS_Zuzaz;
    if (!temLinha(folha) || inteiro(folha, "STATUS") >= StatusPago)
        return false;
    if (!verificaAcesso(Operacao::Excluir, QStringLiteral("RDEGERAL"), &folha))
        return false;
    if (!ConfirmaSimNao(TextoExcluiFolha, QString::fromUtf8("Exclusão")))
        return false;
    // The record is built before the deletion, since afterwards the dataset no longer stands on
    // this row.
    const RegistroLog registro{TabelaFolha, int(inteiro(folha, "MATFUN")), LogExclusao, textoRegistroLog(folha)};
    const bool excluido = emTransacaoAuditada(dados, [&] {
        // A deletion that did not happen returns false, which rolls the transaction back and
        // leaves no audit record.
        if (!dados.ConfirmaExclusao(folha))
            return false;
        dados.GravaRegistrosLog({registro});
        return true;
    });
    return excluido;
}

// First and last day of the month. "022024" starts on 1 February and adds 29 - 1 days, ending on
// the 29th; "132024" is taken as December, from the 1st to the 31st.
std::pair<QDate, QDate> PeriodoFolhaManual(const QString &mesAno)
{
    const int mes = mesAno.left(2).toInt();
    const int ano = mesAno.mid(2, 4).toInt();
    const QDate inicio(ano, mes < 13 ? mes : 12, 1);
    return {inicio, inicio.addDays(inicio.daysInMonth() - 1)};
}

// Adds a payroll row by hand for the current employee, unless the month already has him in the
// calculation (FOLMES) or in the payroll (FOLGERAL).
bool IncluiFolhaManual(TDMDados &dados, const QString &mesAno)
{
    ClientDataSet &func = *dados.CDS_Funcionarios;
    if (!temLinha(func))
        return false;
    const Sessao &s = sessao();
    const qint64 matFun = inteiro(func, "CODIGO");
    db::Connection &con = dados.TOLV.connection();
    const auto calculo = con.execute(
        QStringLiteral("SELECT count(*) FROM FOLMES WHERE MATFUN = ? and mesano = ? AND EMPRESA = ?"),
        {matFun, mesAno, s.CodEmpresa});
    // A count returns one row even when nothing matches, so the first cell can be read directly.
    if (calculo.rows[0][0].toLongLong() > 0) {
        ShowMessage(TextoFuncionarioNoCalculo);
        return false;
    }
    ClientDataSet &fol = *dados.CDS_FolGeral;
    // The same dataset serves the duplicate check and the insert: once it opens empty, the new row
    // is appended to it.
    fol.close();
    fol.setCommandText(QStringLiteral("SELECT * FROM FOLGERAL WHERE MATFUN = :WMAT AND EMPRESA = :WEMP"
                                      " AND MESANO = :WANO order by mesano"));
    fol.paramByName(QStringLiteral("WMAT")).setAsInteger(matFun);
    fol.paramByName(QStringLiteral("WEMP")).setAsInteger(s.CodEmpresa);
    fol.paramByName(QStringLiteral("WANO")).setAsString(mesAno);
    fol.open();
    if (!fol.isEmpty()) {
        ShowMessage(TextoFuncionarioLancado);
        return false;
    }
    const auto [inicio, fim] = PeriodoFolhaManual(mesAno);
    try {
        return emTransacaoAuditada(dados, [&] {
            fol.append();
            auto poe = [&fol](const char *campo, const QVariant &v) {
                fol.fieldByName(QString::fromLatin1(campo)).setValue(v);
            };
            poe("EMPRESA", s.CodEmpresa);
            poe("CODSET", func.fieldByName(QStringLiteral("SETOR")).value());
            poe("CODCON", func.fieldByName(QStringLiteral("CODCON")).value());
            poe("FUNCAO", func.fieldByName(QStringLiteral("FUNCAO")).value());
            poe("MATFUN", matFun);
            poe("MESANO", mesAno);
            poe("STATUS", int(StatusAPagar));
            // The batch number is the month itself: "052024" goes to batch 5 and the 13th salary
            // to batch 13.
            poe("LOTE", mesAno.left(2).toInt());
            poe("DATINI", inicio);
            poe("DATFIM", fim);
            poe("USUINC", QString::number(s.CodUsuario));
            poe("DATINC", QDate::currentDate());
            poe("IPINC", IPLocal());
            // The audit text is taken while the row still holds all the values just set, and it is
            // written only after the row is applied.
            const RegistroLog registro{TabelaFolha, int(matFun), LogInclusao, textoRegistroLog(fol)};
            fol.post();
            if (fol.applyUpdates(0) > 0)
                throw db::DbError(QString::fromUtf8("Funcionário %1 não incluído na folha").arg(matFun));
            dados.GravaRegistrosLog({registro});
            return true;
        });
    } catch (...) {
        // Drops the half-filled row and then any pending insert, so that a later applyUpdates on
        // this dataset does not send it again.
        if (fol.state() != DataSetState::Browse)
            fol.cancel();
        fol.cancelUpdates();
        throw;
    }
}

} // namespace zuzaz
