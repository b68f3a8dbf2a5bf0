#pragma once

// The raw Firebird cost of a remuneration (S-1200) batch of a month of company 1: the reads
// the event needs (the employees, their items, their other employment links, those given and
// those of their CPF in the database's other companies) a block at a time, then for each row of the payroll list the "being sent" row committed before the
// hand-over, the event and command files and the monitor's answer read, then the log row,
// the two marks and the removal of the "being sent" row in one transaction.
#include "esocial/EventoS1202.h"
#include "esocial/LoteS1200.h"
#include "platform/db/EscritasAdiadas.h"
#include "platform/db/FbConnection.h"

#include <QDateTime>
#include <map>

#include <QDir>
#include <QFile>

namespace zuzaz::test {

// The payroll page's list of a month of company 1: the payroll rows with something paid
// and their employee, in employee order.
inline QList<LinhaFolhaES> listaFolhaS1200(db::Connection &c, const QString &mesAno)
{
    QList<LinhaFolhaES> r;
    for (const auto &row : c.execute(QStringLiteral("SELECT g.MATFUN, f.NOME, g.INSS, g.BRUTO FROM FOLGERAL g "
                                                    "JOIN FUNCIONARIOS f ON f.CODIGO = g.MATFUN AND f.EMP = g.EMPRESA "
                                                    "WHERE g.EMPRESA = 1 AND g.MESANO = ? AND g.BRUTO > 0 "
                                                    "ORDER BY g.MATFUN"),
                                     {mesAno})
                               .rows) {
        LinhaFolhaES l;
        l.matFun = row[0].toInt();
        l.nome = row[1].toString();
        l.inss = Currency::fromVariant(row[2]).value_or(Currency());
        l.bruto = Currency::fromVariant(row[3]).value_or(Currency());
        r << l;
    }
    return r;
}

// The monitor's answer to the n-th event: a protocol and the event's XML name.
inline QByteArray respostaS1200(int n)
{
    return "[ENVIO]\r\nProtocolo=1.2.202611.0000000000" + QByteArray::number(100000 + n)
        + "\r\nOK: C:\\ACBrMonitorPLUS\\Arqs\\11222333000181\\eSocial\\112026\\eSocial\\ID1123456780000002026121012000000"
        + QByteArray::number(100000 + n) + "-S1200.xml\r\nMensagem=Lote Aguardando Processamento\r\n";
}

inline void gravaArquivo(const QString &arquivo, const QByteArray &bytes)
{
    QFile f(arquivo);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

// The monitor the benches play, as the wait's tick: at the first check it takes the command
// lying in the folder and answers with the next protocol. The real monitor is a program of
// its own, looking at the folder in its own time; played inside the program's tick, a look
// at every tick (the S-1200's pause alone has 5,000 idle steps) would charge the monitor's
// looks to the program. So it looks once a wait, as the tests' monitor does.
inline std::function<void(qint64)> monitorS1200(const QDir &pasta, int &trocas)
{
    return [pasta, &trocas](qint64 n) {
        if (n != 1)
            return;
        const QString comando = pasta.filePath(QStringLiteral("ENT.TXT"));
        if (!QFile::exists(comando))
            return;
        QFile::remove(comando);
        gravaArquivo(pasta.filePath(QStringLiteral("SAI.TXT")), respostaS1200(++trocas));
    };
}

// The same work as a careful engineer writes it by hand, in the program's units of work:
// the reads of each block of 50 employees (the batch's size) at once, one query per kind;
// then, per employee, the "being sent" row committed on its own before the hand-over (one
// block with its commit), the event and command files, the answer read, and the log row,
// the two marks of the payroll row (one statement) and the removal of the "being sent" row
// in one transaction, the writes nobody reads back travelling with its commit. The log row
// holds what the program's does: the protocol and the event's XML name from the answer,
// the answer's lines.
inline void gravacaoBrutaS1200(db::Connection &c, const QList<LinhaFolhaES> &linhas, const QDir &pasta,
                               const QString &mesAno)
{
    c.execute(QStringLiteral("select CNPJ, LOTTRIB_ES, EXTR110, EXTR125, COD_ES from EMPRESA where CODIGO = 1"));
    const QString marca = QStringLiteral(
        "insert into ES_ENVIANDO (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN, INICIO, CODUSU) "
        "values (1, ?, '', ?, ?, ?, 1)");
    const QString log = QStringLiteral(
        "insert into ES_CONTROLE (ARQUIVO, DATA_ENV, HORA_ENV, NOME_XML, PROTOCOLO, MATFUN, MESANO, SIT_ES, PERAPUR, "
        "EVENTO, RETORNO, CODUSU) values (?, ?, ?, ?, ?, ?, ?, '0', '', '', ?, 1)");
    const QString marcas = QStringLiteral(
        "update FOLGERAL set IDEPG_ES = ?, SIT_ES = '0' where MATFUN = ? and EMPRESA = 1 and MESANO = ?");
    const QString tira = QStringLiteral(
        "delete from ES_ENVIANDO where EMPRESA = 1 and ARQUIVO = ? and REFERENCIA = '' and MESANO = ? "
        "and MATFUN = ?");
    constexpr qsizetype Bloco = 50;
    int n = 0;
    for (qsizetype de = 0; de < linhas.size(); de += Bloco) {
        const QList<LinhaFolhaES> bloco = linhas.mid(de, Bloco);
        QStringList marcadores;
        std::vector<QVariant> codigos;
        for (const LinhaFolhaES &l : bloco) {
            marcadores << QStringLiteral("?");
            codigos.push_back(l.matFun);
        }
        const QString em = QStringLiteral(" in (") + marcadores.join(QStringLiteral(", ")) + QLatin1Char(')');
        // each worker's event by his category and regime (S-1200, or S-1202 for a servant of a
        // regime of his own)
        std::map<int, QString> eventoDe;
        for (const db::Row &r : c.execute(QStringLiteral("select CODIGO, CPF, PIS, ES2200_152, ES2200_108, ES1200_70, "
                                                         "ES2200_110 from FUNCIONARIOS where EMP = 1 and CODIGO")
                                              + em,
                                          codigos)
                                    .rows)
            eventoDe[r[0].toInt()] = nomeEventoRemuneracao(
                eventoDaRemuneracao(r[3].toString().trimmed(), r[6].toString().trimmed(), mesAno));
        std::vector<QVariant> doMes{mesAno};
        doMes.insert(doMes.end(), codigos.begin(), codigos.end());
        const auto lidos = c.execute(
            QStringLiteral("select r.MATFUN, r.CODRDE, r.QUANT, r.VALOR, t.DESCRICAO, t.ES1010_14, t.ES1010_15 "
                           "from RDEGERAL r left join TABREMDESC t on t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA "
                           "where r.EMPRESA = 1 and r.MESANO = ? and r.MATFUN")
                + em + QStringLiteral(" order by r.MATFUN, r.CODRDE"),
            doMes);
        c.execute(QStringLiteral("select MATFUN, TIPOINSC, CNPJ, ES1200_23, ES1200_24, INSSDESC from FUNCIONARIOS_VINC "
                                 "where (EMPRESA = 1 or EMPRESA is null) and MATFUN")
                      + em,
                  codigos);
        // the links of their CPFs in the other companies, paid in the month (through each one's
        // key: left to itself, the optimizer of a database without statistics walks the
        // company's employees for each block)
        c.execute(QStringLiteral("select ME.CODIGO, E.CNPJ, U.ES2200_152, G.BASINSS, G.INSS from FUNCIONARIOS ME "
                                 "join FUNCIONARIOS U on U.CPF = ME.CPF "
                                 "join FOLGERAL G on G.MATFUN = U.CODIGO and G.EMPRESA = U.EMP and G.MESANO = ? "
                                 "join EMPRESA E on E.CODIGO = U.EMP "
                                 "where trim(coalesce(ME.CPF, '')) <> '' and not (U.CODIGO = ME.CODIGO and U.EMP = ME.EMP) "
                                 "and ME.EMP = 1 and ME.CODIGO")
                      + em
                      + QStringLiteral(" plan join (ME index (PK_FUNCIONARIOS), U index (IDX_FUNCIONARIOS_CPF), "
                                       "G index (PK_FOLGERAL), E index (PK_EMPRESA))"),
                  doMes);
        std::map<int, std::vector<const db::Row *>> itens;
        for (const db::Row &r : lidos.rows)
            itens[r[0].toInt()].push_back(&r);
        for (const LinhaFolhaES &l : bloco) {
            {
                db::TransactionScope t(c);
                db::AdiaEscritas adia(c);
                c.execute(marca, {eventoDe[l.matFun], mesAno, l.matFun, QDateTime::currentDateTime()});
                t.commit();
            }
            // The event and the command, taken by the monitor, and its answer read.
            QByteArray evento = "[evtRemun]\r\n";
            for (const db::Row *r : itens[l.matFun])
                evento += "[itensRemun]\r\ncodRubr=" + (*r)[5].toString().toLatin1() + "\r\nvrRubr="
                    + (*r)[3].toString().toLatin1() + "\r\n";
            evento += QByteArray(1200, 'x');
            gravaArquivo(pasta.filePath(QStringLiteral("S1200.INI")), evento);
            gravaArquivo(pasta.filePath(QStringLiteral("ENT.TXT")), "ESocial.CriarEnviareSocial(\"S1200.INI\", 1)");
            QFile::remove(pasta.filePath(QStringLiteral("ENT.TXT")));
            gravaArquivo(pasta.filePath(QStringLiteral("SAI.TXT")), respostaS1200(++n));
            QFile sai(pasta.filePath(QStringLiteral("SAI.TXT")));
            sai.open(QIODevice::ReadOnly);
            const QStringList resposta =
                QString::fromLatin1(sai.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
            sai.close();
            QFile::remove(pasta.filePath(QStringLiteral("SAI.TXT")));
            QString protocolo, xml;
            for (const QString &linha : resposta) {
                if (linha.startsWith(QLatin1String("Protocolo=")))
                    protocolo = linha.mid(10, 100);
                else if (linha.startsWith(QLatin1String("OK: C:\\ACBr")))
                    xml = linha.mid(66, 100);
            }
            const QDateTime agora = QDateTime::currentDateTime();
            db::TransactionScope t(c);
            db::AdiaEscritas adia(c);
            c.execute(log, {eventoDe[l.matFun], agora.date(), QTime(agora.time().hour(), agora.time().minute(), agora.time().second()), xml,
                            protocolo, l.matFun, mesAno, resposta.join(QLatin1Char('\n'))});
            db::escreveSemContagem(c, marcas, {mesAno, l.matFun, mesAno});
            db::escreveSemContagem(c, tira, {eventoDe[l.matFun], mesAno, l.matFun});
            t.commit();
        }
    }
}

} // namespace zuzaz::test
