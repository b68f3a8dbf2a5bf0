#include "RiscosAmbiente.h"

#include "platform/dataset/ClientDataSet.h"
#include "data/AgenteNocivo.h"
#include "data/DigitosVerificadores.h"
#include "platform/db/FbConnection.h"
#include "data/RotinasTexto.h"
#include "platform/ui/Prompter.h"

#include <QRegularExpression>

namespace zuzaz {

namespace {

std::optional<QDate> data(ClientDataSet &cds, const char *campo)
{
    const Field &f = cds.fieldByName(QString::fromLatin1(campo));
    if (f.isNull() || !f.asDate().isValid())
        return std::nullopt;
    return f.asDate();
}

bool editando(const ClientDataSet &cds)
{
    return cds.state() == DataSetState::Edit || cds.state() == DataSetState::Insert;
}

} // namespace

std::optional<QString> RecusaPeriodoRisco(const std::optional<QDate> &inicio, const std::optional<QDate> &fim)
{
    if (!inicio)
        return QStringLiteral("Informe a data de início do período de exposição (19-Data)");
    if (fim && *fim < *inicio)
        return QStringLiteral("A data de baixa do período é anterior à data de início");
    return std::nullopt;
}

bool GravaPeriodoRisco(ClientDataSet &periodos)
{
    if (!editando(periodos))
        return false;
    if (const auto recusa = RecusaPeriodoRisco(data(periodos, "DATA_INI"), data(periodos, "DATA_FIM"))) {
        ShowMessage(*recusa);
        return false;
    }
    periodos.post();
    try {
        periodos.applyUpdates(0);
    } catch (...) {
        // Refused by the database: the clerk's period stays as typed, to be saved again.
        periodos.edit();
        throw;
    }
    periodos.refresh();
    return true;
}

std::optional<QString> RecusaAmbienteRisco(const QString &nome, const QString &tpInsc, const QString &nrInsc)
{
    if (nome.trimmed().isEmpty())
        return QStringLiteral("Informe o Nome do Ambiente");
    const QString n = nrInsc.trimmed();
    if (n.isEmpty())
        return std::nullopt;
    // Leiaute S-1.3, S-2240 infoAmb/nrInsc: CNPJ and CAEPF have 14 digits, CNO 12.
    const int tamanho = tpInsc.trimmed() == QLatin1String("4") ? 12 : 14;
    if (n.size() != tamanho || SoDigitos(n) != n)
        return QStringLiteral("A Inscrição do Ambiente deve ter %1 dígitos").arg(tamanho);
    if (tpInsc.trimmed() == QLatin1String("1") && !DigitoCPF(n, DocumentoCNPJ))
        return TextoDigitoInvalido(QStringLiteral("CNPJ do ambiente"), n);
    return std::nullopt;
}

std::optional<QString> RecusaAgenteRisco(const QString &codigo, const QString &nrProcJud,
                                         const QStringList &certificados)
{
    // eSocial table 24 (agents of Decreto 3.048/1999, annex IV): "99.99.999".
    static const QRegularExpression forma(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{3}$"));
    if (!forma.match(codigo.trimmed()).hasMatch())
        return QStringLiteral("Informe o Código do Agente da tabela 24 do eSocial (99.99.999; 09.01.001 quando não há "
                              "exposição)");
    // Leiaute S-1.3, S-2240 agNoc/nrProcJud: only of the agent included by a judicial or
    // administrative decision, 17, 20 or 21 digits.
    const QString processo = nrProcJud.trimmed();
    if (!processo.isEmpty() && codigo.trimmed() != AgenteDecisaoJudicial)
        return QStringLiteral("O Nº do Processo Judicial é só do agente %1 (incluído por decisão judicial ou "
                              "administrativa)")
            .arg(AgenteDecisaoJudicial);
    if (!processo.isEmpty() && !ProcessoJudicialValido(processo))
        return QStringLiteral("Informe o Nº do Processo Judicial com 17, 20 ou 21 dígitos, só números");
    if (const auto problema = ProblemaCertificadosEpi(certificados))
        return QStringLiteral("Informe ") + *problema;
    return std::nullopt;
}

QStringList CertificadosAgenteRisco(db::Connection &conexao, int agente)
{
    QStringList l;
    for (const db::Row &r : conexao.execute(QStringLiteral("select DOC_AVAL from ES_2240EPI where ID_AGENTE = ? "
                                                           "order by CODIGO"),
                                            {agente})
                                .rows)
        if (const QString ca = r[0].toString().trimmed(); !ca.isEmpty())
            l << ca;
    return l;
}

namespace {

std::optional<QString> recusaLinha(ClientDataSet &linhas)
{
    const auto texto = [&](const char *campo) {
        const QString nome = QString::fromLatin1(campo);
        return linhas.findField(nome) ? linhas.fieldByName(nome).asString().trimmed() : QString();
    };
    if (linhas.findField(QStringLiteral("COD_AGNOC")))
        return RecusaAgenteRisco(texto("COD_AGNOC"), texto("NR_PROC_JUD"));
    return RecusaAmbienteRisco(texto("COD_AMB"), texto("TP_INSC"), texto("NR_INSC"));
}

} // namespace

bool GravaLinhaPeriodoRisco(ClientDataSet &linhas)
{
    if (!editando(linhas))
        return false;
    if (const auto recusa = recusaLinha(linhas)) {
        ShowMessage(*recusa);
        return false;
    }
    linhas.post();
    try {
        linhas.applyUpdates(0);
    } catch (...) {
        linhas.edit();
        throw;
    }
    linhas.refresh();
    return true;
}

bool GravaAgenteRisco(ClientDataSet &agentes, const QStringList &certificados)
{
    if (!editando(agentes))
        return false;
    const auto texto = [&](const char *campo) {
        return agentes.fieldByName(QString::fromLatin1(campo)).asString().trimmed();
    };
    if (const auto recusa = RecusaAgenteRisco(texto("COD_AGNOC"), texto("NR_PROC_JUD"), certificados)) {
        ShowMessage(*recusa);
        return false;
    }
    db::Connection *conexao = agentes.connection();
    if (!conexao)
        return false;
    // The process number as digits only, never blanks around it.
    agentes.fieldByName(QStringLiteral("NR_PROC_JUD")).setAsString(texto("NR_PROC_JUD"));
    agentes.post();
    bool agenteEscrito = false;
    try {
        db::TransactionScope transacao(*conexao);
        if (agentes.applyUpdates(0) > 0)
            throw db::DbError(QStringLiteral("O agente nocivo não foi gravado."));
        agenteEscrito = true;
        const QVariant agente = agentes.fieldByName(QStringLiteral("CODIGO")).value();
        const QVariant matfun = agentes.fieldByName(QStringLiteral("MATFUN")).value();
        conexao->execute(QStringLiteral("delete from ES_2240EPI where ID_AGENTE = ?"), {agente});
        for (const QString &ca : certificados)
            conexao->execute(QStringLiteral("insert into ES_2240EPI (ID_AGENTE, MATFUN, DOC_AVAL) values (?, ?, ?)"),
                             {agente, matfun, ca});
        transacao.commit();
    } catch (...) {
        // Rolled back: refused before the agent was written, the clerk's agent stays as
        // typed; refused after, it is read again as the database kept it.
        if (agenteEscrito)
            agentes.refresh();
        else
            agentes.edit();
        throw;
    }
    agentes.refresh();
    return true;
}

bool ExcluiLinhaPeriodoRisco(ClientDataSet &linhas)
{
    if (!linhas.active() || linhas.isEmpty() || editando(linhas))
        return false;
    if (!ConfirmaExclusao())
        return false;
    linhas.deleteRecord();
    try {
        linhas.applyUpdates(0);
    } catch (...) {
        linhas.cancelUpdates();
        throw;
    }
    return true;
}

bool ExcluiPeriodoRisco(ClientDataSet &periodos)
{
    if (!periodos.active() || periodos.isEmpty())
        return false;
    if (periodos.fieldByName(QStringLiteral("SIT_ES")).asString().trimmed() == QStringLiteral("A")) {
        ShowMessage(TextoRegistroJaLancado);
        return false;
    }
    if (!ConfirmaExclusao())
        return false;
    // The environments go with it (the table's foreign key), in the same statement.
    periodos.deleteRecord();
    try {
        periodos.applyUpdates(0);
    } catch (...) {
        periodos.cancelUpdates();
        throw;
    }
    return true;
}

bool BaixaPeriodoRisco(ClientDataSet &periodos, const QDate &hoje)
{
    if (!periodos.active() || periodos.isEmpty())
        return false;
    if (!editando(periodos))
        periodos.edit();
    periodos.fieldByName(QStringLiteral("DATA_FIM")).setAsDate(hoje);
    if (GravaPeriodoRisco(periodos))
        return true;
    periodos.cancel();
    return false;
}

} // namespace zuzaz
