#pragma once

// What the report tests read of a prepared report.
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "support/ScriptedPrompter.h"

#include <QDir>
#include <functional>

namespace zuzaz::test {

// The texts printed for one element, in reading order.
inline QStringList textosDoElemento(const report::PreparedReport &p, const char *elemento)
{
    QStringList r;
    for (const report::TextEntry &t : p.textModel())
        if (t.element == QString::fromLatin1(elemento))
            r << t.text;
    return r;
}

// Writes the report to <ZUZAZ_RELATORIOS_PDF>/<nome>.pdf when that folder is given, to be looked at.
inline void gravaPdfSePedido(report::Report *r, const char *nome)
{
    const QString pasta = qEnvironmentVariable("ZUZAZ_RELATORIOS_PDF");
    if (pasta.isEmpty())
        return;
    QDir().mkpath(pasta);
    r->saveToFile(QDir(pasta).filePath(QString::fromLatin1(nome) + QStringLiteral(".pdf")));
}

// Runs what previews a report, the prompter closing its modal preview, and gives the report
// shown (an empty one when nothing was previewed).
inline report::PreparedReport previaDe(ScriptedPrompter &prompter, const std::function<void()> &acao)
{
    report::PreparedReport previa;
    prompter.answerModal([&previa](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form))
            previa = p->report();
        return 1;
    });
    acao();
    return previa;
}

} // namespace zuzaz::test
