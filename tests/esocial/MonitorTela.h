#pragma once

// The monitor program as the eSocial screen meets it in a test, for runs of many sends
// through the screen's buttons: it watches the exchange folder while the screen waits,
// takes each command and answers it, keeping every event file it was handed.
#include "MonitorFixture.h"
#include "esocial/TrocaMonitor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QTimer>

namespace zuzaz::test {

// One event file the monitor took: the action that wrote it, the file's name and bytes.
struct EventoEscrito {
    QString acao;
    QString arquivo;
    QByteArray ini;
};

// The monitor program as the screen meets it: it watches the exchange folder, takes each
// command (deletes "ENT.TXT"), keeps the event file the command names and answers in
// "SAI.TXT" with a protocol and the generated XML's path; a consult is answered with a
// receipt.
class MonitorDaTela : public QObject {
public:
    MonitorDaTela(PastaTroca &troca, QObject *pai)
        : QObject(pai)
        , m_troca(troca)
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, [this] { verifica(); });
        m_timer.start();
    }
    QString acao;
    QList<EventoEscrito> escritos;
    int comandos = 0;

private:
    void verifica()
    {
        const QString pasta = m_troca.pasta();
        if (!monitor::existe(pasta, monitor::ArquivoComando))
            return;
        const QString comando =
            QString::fromLatin1(conteudo(monitor::caminho(pasta, monitor::ArquivoComando))).trimmed();
        QFile::remove(monitor::caminho(pasta, monitor::ArquivoComando));
        ++comandos;
        QByteArray resposta;
        if (comando.startsWith(QLatin1String("eSocial.CriarEnviareSocial("))) {
            const int aspas = comando.indexOf(QLatin1Char('"'));
            const QString caminho = comando.mid(aspas + 1, comando.indexOf(QLatin1Char('"'), aspas + 1) - aspas - 1);
            const QString nome = caminho.mid(caminho.lastIndexOf(QLatin1Char('\\')) + 1);
            escritos << EventoEscrito{acao, nome.toUpper(), conteudo(monitor::caminho(pasta, nome))};
            const QString evento = QFileInfo(nome).completeBaseName().toUpper();
            resposta = "Protocolo=1.2.202612.0000000" + QByteArray::number(10000 + comandos)
                       + "\r\nOK: C:\\ACBrMonitorPLUS\\Arqs\\13927581000153\\eSocial\\122026\\eSocial\\ID1"
                       + QByteArray::number(10000 + comandos) + "-" + evento.toLatin1() + ".xml\r\n";
        } else if (comando.startsWith(QLatin1String("eSocial.ConsultareSocial("))) {
            resposta = "nrRecibo=1.2.00000000000" + QByteArray::number(50000 + comandos) + "\r\n";
        } else {
            resposta = "OK\r\n";
        }
        grava(QDir(pasta).filePath(monitor::ArquivoResposta), resposta);
    }
    PastaTroca &m_troca;
    QTimer m_timer;
};

} // namespace zuzaz::test
