#pragma once

// The remuneration fixture with the monitor played by the test: every exchange answers
// with its own protocol and keeps the event file it read; helpers to read what was
// written.
#include "RemuneracaoFixture.h"

#include <QRegularExpression>
#include <functional>
#include <map>

namespace zuzaz::test {

inline QByteArray resposta(int n, bool comProtocolo = true)
{
    QByteArray r = "[ENVIO]\r\n";
    if (comProtocolo)
        r += "Protocolo=1.2.202612.00000000000" + QByteArray::number(1000 + n) + "\r\n";
    r += "OK: C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\122026\\eSocial\\ID112345678000000"
         "2026121012000000" + QByteArray::number(1000 + n) + "-S1200.xml\r\n";
    r += "Mensagem=Lote Aguardando Processamento\r\n";
    return r;
}

// Group names without their nesting digits, and every key, in the order first written.
inline QStringList nomesEscritos(const QByteArray &ini)
{
    QStringList nomes;
    for (const QByteArray &bruta : ini.split('\n')) {
        const QString l = QString::fromLatin1(bruta).remove(QLatin1Char('\r'));
        QString nome;
        if (l.startsWith(QLatin1Char('[')))
            nome = l.mid(1, l.indexOf(QLatin1Char(']')) - 1).remove(QRegularExpression(QStringLiteral("\\d+$")));
        else if (l.contains(QLatin1Char('=')))
            nome = l.left(l.indexOf(QLatin1Char('=')));
        else if (!l.trimmed().isEmpty())
            nome = QStringLiteral("<sem '='>") + l;
        if (!nome.isEmpty() && !nomes.contains(nome))
            nomes << nome;
    }
    return nomes;
}

class Remuneracao : public RemuneracaoFixture {
protected:
    monitor::Espera espera;
    std::unique_ptr<MonitorSimulado> simulado;
    int exchanges = 0;
    int consultas = 0;
    bool comProtocolo = true;
    QByteArray ultimoEvento;
    QString arquivoEvento = QStringLiteral("S1200.INI");  // the event file each exchange keeps

    void SetUp() override
    {
        RemuneracaoFixture::SetUp();
        simulado = std::make_unique<MonitorSimulado>(troca);
        simulado->apagaComando = true;
        simulado->instala(espera);
        // Each exchange answers with its own protocol and keeps the event file it read.
        auto base = espera.aCadaVerificacao;
        espera.aCadaVerificacao = [this, base](qint64 n) {
            if (n == simulado->aposVerificacoes && troca.tem(QStringLiteral("ENT.TXT"))) {
                ++exchanges;
                ultimoEvento = troca.le(arquivoEvento);
                simulado->respostas = {{QStringLiteral("SAI.TXT"), resposta(exchanges, comProtocolo)}};
            }
            base(n);
        };
        estadoESocial().wVerProc = QStringLiteral("02_05_00");
    }
    // From now on each exchange's event is kept in `eventos` under the exchange's number
    // (the n-th employee sent).
    void guardaEventos(std::map<int, QByteArray> &eventos)
    {
        auto base = espera.aCadaVerificacao;
        espera.aCadaVerificacao = [this, base, &eventos](qint64 n) {
            const int antes = exchanges;
            base(n);
            if (exchanges != antes)
                eventos[exchanges] = ultimoEvento;
        };
    }
    // From now on each S-1200 or S-1202 file a command names goes to `guarda` (its event
    // and the file), in the order sent.
    void aCadaArquivo(std::function<void(const QString &, QByteArray)> guarda)
    {
        auto base = espera.aCadaVerificacao;
        espera.aCadaVerificacao = [this, base, guarda = std::move(guarda)](qint64 n) {
            if (n == simulado->aposVerificacoes && troca.tem(QStringLiteral("ENT.TXT"))) {
                const QString comando = QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT")));
                for (const QString &e : {QStringLiteral("S1200"), QStringLiteral("S1202")})
                    if (comando.contains(e + QStringLiteral(".ini")))
                        guarda(e, troca.le(e + QStringLiteral(".INI")));
            }
            base(n);
        };
    }
    LoteS1200 lote()
    {
        LoteS1200 l(*esocial, dados->TOLV.connection());
        l.empresa = 1;
        l.numTabParametros = 1;
        l.verProc = QStringLiteral("02_05_00");
        l.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        return l;
    }
    QString folgeral(int matfun, const QString &mesAno, const char *coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = 1 AND MESANO = ?")
                          .arg(QLatin1String(coluna)),
                      {matfun, mesAno})
            .toString()
            .trimmed();
    }
    int logRows(const QString &arquivo = QStringLiteral("S-1200"))
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ES_CONTROLE WHERE ARQUIVO = ?"), {arquivo}).toInt();
    }
    // December with overtime and a first 13th-salary instalment, two other links.
    void dezembro()
    {
        funcionario(7, QStringLiteral("ANA PAULA SANTOS"));
        folha(7, QStringLiteral("122026"));
        item(7, QStringLiteral("122026"), "101", "30", "2500");
        item(7, QStringLiteral("122026"), "110", "10", "300");
        item(7, QStringLiteral("122026"), "125", "0", "150.5");
        item(7, QStringLiteral("122026"), "501", "9", "233.34");
        item(7, QStringLiteral("122026"), "502", "7.5", "40.12");  // income tax goes in S-1210's statement
        exec(QStringLiteral("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (7, 1, '142026')"));
        item(7, QStringLiteral("142026"), "109", "1", "1250");
        vinculo(7, "98765432000198", "101", "1000", "75.52");   // 233.34 + 75.52 below the ceiling: 1
        vinculo(7, "33444555000181", "101", "8000", "675.52");  // 233.34 + 675.52 = 908.86, the ceiling: 2
        vinculo(7, "55666777000199", "101", "3000", "900", QStringLiteral("2026-12-05"));  // not the whole month
    }
};

} // namespace zuzaz::test
