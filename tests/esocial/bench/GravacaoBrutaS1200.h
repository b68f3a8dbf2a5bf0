#pragma once

// The raw Firebird cost of a remuneration (S-1200) batch of a month of company 1: for each
// row of the payroll list, the reads the event needs (the employee, his items, his other
// employment links, the "being sent" row), the "being sent" row committed before the
// hand-over, the event and command files and the monitor's answer read, then the log row,
// the two marks and the removal of the "being sent" row in one transaction.
#include "esocial/LoteS1200.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"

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

inline void gravacaoBrutaS1200(db::Connection &c, const QList<LinhaFolhaES> &linhas, const QDir &pasta,
                               const QString &mesAno)
{
    c.execute(QStringLiteral("select CNPJ, LOTTRIB_ES, EXTR110, EXTR125, COD_ES from EMPRESA where CODIGO = 1"));
    const QString func = QStringLiteral(
        "select CPF, PIS, ES2200_152, ES2200_108, ES1200_70 from FUNCIONARIOS where CODIGO = ? and EMP = 1");
    const QString itens = QStringLiteral(
        "select r.CODRDE, r.QUANT, r.VALOR, t.DESCRICAO, t.ES1010_14, t.ES1010_15 from RDEGERAL r "
        "left join TABREMDESC t on t.CODIGO = r.CODRDE and t.EMPRESA = r.EMPRESA "
        "where r.MATFUN = ? and r.EMPRESA = 1 and r.MESANO = ? order by r.CODRDE");
    const QString vinculos = QStringLiteral(
        "select TIPOINSC, CNPJ, ES1200_23, ES1200_24, INSSDESC from FUNCIONARIOS_VINC where MATFUN = ?");
    const QString emCurso = QStringLiteral(
        "select INICIO from ES_ENVIANDO where EMPRESA = 1 and ARQUIVO = 'S-1200' and REFERENCIA = '' and MESANO = ? "
        "and MATFUN = ?");
    db::PreparedStatement marca(c, QStringLiteral(
        "insert into ES_ENVIANDO (EMPRESA, ARQUIVO, REFERENCIA, MESANO, MATFUN, INICIO, CODUSU) "
        "values (1, 'S-1200', '', ?, ?, current_timestamp, 1)"));
    const QString log = QStringLiteral(
        "insert into ES_CONTROLE (ARQUIVO, EVENTO, DATA_ENV, HORA_ENV, NOME_XML, PROTOCOLO, MATFUN, PERAPUR, RETORNO, "
        "MESANO, CODUSU) values ('S-1200', '', current_date, current_time, ?, ?, ?, '', ?, ?, 1) returning CODIGO");
    db::PreparedStatement idepg(c, QStringLiteral(
        "update FOLGERAL set IDEPG_ES = ? where MATFUN = ? and EMPRESA = 1 and MESANO = ?"));
    db::PreparedStatement tira(c, QStringLiteral(
        "delete from ES_ENVIANDO where EMPRESA = 1 and ARQUIVO = 'S-1200' and REFERENCIA = '' and MESANO = ? "
        "and MATFUN = ?"));
    db::PreparedStatement sit(c, QStringLiteral(
        "update FOLGERAL set SIT_ES = '0' where MATFUN = ? and EMPRESA = 1 and MESANO = ?"));
    int i = 0;
    for (const LinhaFolhaES &l : linhas) {
        c.execute(func, {l.matFun});
        const auto lidos = c.execute(itens, {l.matFun, mesAno});
        c.execute(vinculos, {l.matFun});
        c.execute(emCurso, {mesAno, l.matFun});
        marca.execute({mesAno, l.matFun});
        // The event and the command, taken by the monitor, and its answer read.
        QByteArray evento = "[evtRemun]\r\n";
        for (const auto &r : lidos.rows)
            evento += "[itensRemun]\r\ncodRubr=" + r[4].toString().toLatin1() + "\r\nvrRubr=" + r[2].toString().toLatin1()
                + "\r\n";
        evento += QByteArray(1200, 'x');
        gravaArquivo(pasta.filePath(QStringLiteral("S1200.INI")), evento);
        gravaArquivo(pasta.filePath(QStringLiteral("ENT.TXT")), "ESocial.CriarEnviareSocial(\"S1200.INI\", 1)");
        QFile::remove(pasta.filePath(QStringLiteral("ENT.TXT")));
        gravaArquivo(pasta.filePath(QStringLiteral("SAI.TXT")), respostaS1200(++i));
        QFile sai(pasta.filePath(QStringLiteral("SAI.TXT")));
        sai.open(QIODevice::ReadOnly);
        const QByteArray lida = sai.readAll();
        sai.close();
        QFile::remove(pasta.filePath(QStringLiteral("SAI.TXT")));
        db::TransactionScope tr(c);
        idepg.execute({mesAno, l.matFun, mesAno});
        c.execute(log, {QStringLiteral("ID1-S1200.xml"), QStringLiteral("1.2.202611"), l.matFun, QString::fromLatin1(lida), mesAno});
        tira.execute({mesAno, l.matFun});
        tr.commit();
        sit.execute({l.matFun, mesAno});
    }
}

} // namespace zuzaz::test
