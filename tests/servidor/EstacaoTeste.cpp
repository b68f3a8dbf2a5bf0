// A second workstation for the server tests: a process of its own that attaches to
// a client database on the server and does one thing, step by step as the test
// tells it on its standard input. It answers on its standard output, one line per
// step.
//
//   zuzaz_estacao_teste trava BANCO SENHA CODUSU IP      "TOMOU n" / "RECUSADO"; then
//                                                       "libera" -> "LIBEROU"/"NAO", "fim"
//   zuzaz_estacao_teste grava BANCO SENHA CODIGO CAMPO VALOR
//                                                       "LIDO"; "grava" -> "GRAVOU"/"ERRO ..."
//   zuzaz_estacao_teste segura BANCO SENHA CODIGO        "SEGURANDO"; "fim" -> "FIM"
//   zuzaz_estacao_teste sessao BANCO SENHA CODUSU MAC    "ABERTA n"; "fecha" -> "FECHADA"
//   zuzaz_estacao_teste log BANCO SENHA LOG AAAA-MM-DD   "PRONTO"; "vai" -> "GRAVOU"/"ERRO ..."
//   zuzaz_estacao_teste atz BANCO SENHA ARQUIVO ESPERA   the login's schema-update step on the
//                                                       file ARQUIVO (ATZ_BANCO.TXT), each
//                                                       command held ESPERA ms before its
//                                                       record: "PRONTO"; "vai" ->
//                                                       "APLICOU n" / "ERRO ..."
//   zuzaz_estacao_teste atualiza BANCO SENHA ESPERA      the login's schema upgrade, each
//                                                       statement followed by ESPERA ms:
//                                                       "PRONTO" once connected; "vai" ->
//                                                       "AGUARDANDO" (once, while another
//                                                       upgrades), "TRAVADO" (it upgrades),
//                                                       "APLICADOS n" / "ERRO ..."
#include "payroll/TravaCalculo.h"
#include "app/AtzBanco.h"
#include "platform/db/AtualizaEsquema.h"
#include "platform/db/Schema.h"
#include "data/Auditoria.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/FuncCalc.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Database.h"

#include <QCoreApplication>
#include <QDate>
#include <QThread>
#include <QTextStream>
#include <QTime>
#include <cstdio>
#include <functional>
#include <iostream>
#include <string>

using namespace zuzaz;

namespace {

void diz(const QString &linha)
{
    std::cout << linha.toStdString() << std::endl;
}

QString ouve()
{
    std::string linha;
    if (!std::getline(std::cin, linha))
        return QStringLiteral("fim");
    return QString::fromStdString(linha).trimmed();
}

// Says what f answers, or "ERRO" and why it failed.
void dizOuErro(const std::function<QString()> &f)
{
    try {
        diz(f());
    } catch (const std::exception &e) {
        diz(QStringLiteral("ERRO ") + QString::fromUtf8(e.what()).simplified());
    }
}

db::ConnectionParams params(const QString &banco, const QString &senha)
{
    db::ConnectionParams p;
    p.database = banco;
    p.password = senha;
    return p;
}

int trava(const QStringList &a)
{
    db::Connection c;
    c.open(params(a[0], a[1]));
    TravaCalculo t(c);
    const auto codigo = t.toma(a[2].toInt(), a[3]);
    diz(codigo ? QStringLiteral("TOMOU %1").arg(*codigo) : QStringLiteral("RECUSADO"));
    for (;;) {
        const QString ordem = ouve();
        if (ordem == QLatin1String("libera") && codigo)
            diz(t.libera(*codigo) ? QStringLiteral("LIBEROU") : QStringLiteral("NAO"));
        else if (ordem == QLatin1String("fim"))
            return 0;
    }
}

int grava(const QStringList &a)
{
    db::Connection c;
    c.open(params(a[0], a[1]));
    ClientDataSet ds(QStringLiteral("Funcionario"));
    ds.setConnection(&c);
    ds.setCommandText(QStringLiteral("select * from FUNCIONARIOS where CODIGO = :wcod"));
    ds.setUpdateTable(QStringLiteral("FUNCIONARIOS"));
    ds.setKeyFields(QStringLiteral("CODIGO"));
    ds.paramByName(QStringLiteral("wcod")).setAsInteger(a[2].toInt());
    ds.open();
    diz(QStringLiteral("LIDO"));
    while (ouve() != QLatin1String("grava")) {
    }
    dizOuErro([&] {
        ds.edit();
        ds.fieldByName(a[3]).setAsString(a[4]);
        ds.post();
        ds.applyUpdates(0);
        return QStringLiteral("GRAVOU");
    });
    return 0;
}

int segura(const QStringList &a)
{
    db::Connection c;
    c.open(params(a[0], a[1]));
    c.startTransaction();
    c.execute(QStringLiteral("UPDATE FUNCIONARIOS SET NOME = NOME WHERE CODIGO = ?"), {a[2].toInt()});
    diz(QStringLiteral("SEGURANDO"));
    while (ouve() != QLatin1String("fim")) {
    }
    c.commit();
    diz(QStringLiteral("FIM"));
    return 0;
}

int sessaoAberta(const QStringList &a)
{
    TDMDados dados;
    dados.TOLV.setDatabase(a[0]);
    dados.TOLV.setPassword(a[1]);
    dados.TOLV.connect();
    TFuncCalc_DM calc(dados);
    ClientDataSet &acessos = *calc.UsuCntAcesso_CDS;
    acessos.paramByName(QStringLiteral("wcod")).setAsInteger(a[2].toInt());
    acessos.paramByName(QStringLiteral("wmac")).setAsString(a[3]);
    acessos.open();
    acessos.append();
    acessos.fieldByName(QStringLiteral("CODUSU")).setAsInteger(a[2].toInt());
    acessos.fieldByName(QStringLiteral("DATAACESSO")).setAsDate(QDate::currentDate());
    acessos.fieldByName(QStringLiteral("HORAACESSO")).setValue(QTime::currentTime());
    acessos.fieldByName(QStringLiteral("MACACESSO")).setAsString(a[3]);
    acessos.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("A"));
    acessos.post();
    acessos.applyUpdates(0);
    diz(QStringLiteral("ABERTA %1").arg(acessos.fieldByName(QStringLiteral("CODIGO")).asInteger()));
    while (ouve() != QLatin1String("fecha")) {
    }
    acessos.close();
    acessos.open();
    acessos.first();
    acessos.edit();
    acessos.fieldByName(QStringLiteral("DATASAIDA")).setAsDate(QDate::currentDate());
    acessos.fieldByName(QStringLiteral("HORASAIDA")).setValue(QTime::currentTime());
    acessos.fieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("L"));
    acessos.post();
    acessos.applyUpdates(0);
    diz(QStringLiteral("FECHADA"));
    return 0;
}

int log(const QStringList &a)
{
    TDMDados dados;
    dados.TOLV.setDatabase(a[0]);
    dados.TOLV.setPassword(a[1]);
    dados.TOLV.connect();
    dados.TOLV_LOG.setDatabase(a[2]);
    dados.TOLV_LOG.setPassword(a[1]);
    const QDate dia = QDate::fromString(a[3], Qt::ISODate);
    defineRelogioAuditoria([dia] { return QDateTime(dia, QTime(0, 0, 1)); });
    sessao().CodUsuario = 7;
    sessao().NomeUsuario = QStringLiteral("ESTACAO");
    diz(QStringLiteral("PRONTO"));
    while (ouve() != QLatin1String("vai")) {
    }
    dizOuErro([&] {
        dados.GravaLog(QStringLiteral("FUNCIONARIOS"), *dados.CDS_Geral, 0, 1);
        return QStringLiteral("GRAVOU");
    });
    return 0;
}

int atz(const QStringList &a)
{
    TDMDados dados;
    dados.TOLV.setDatabase(a[0]);
    dados.TOLV.setPassword(a[1]);
    dados.TOLV.connect();
    TFuncCalc_DM calc(dados);
    const auto comandos = readAtzBanco(a[2]);
    if (!comandos) {
        diz(QStringLiteral("ERRO sem arquivo"));
        return 1;
    }
    const int espera = a[3].toInt();
    if (espera > 0)
        defineAposComandoAtz([espera](const AtzComando &) { QThread::msleep(static_cast<unsigned long>(espera)); });
    diz(QStringLiteral("PRONTO"));
    while (ouve() != QLatin1String("vai")) {
    }
    dizOuErro([&] { return QStringLiteral("APLICOU %1").arg(aplicaAtzBanco(*comandos, dados, calc)); });
    return 0;
}

int atualiza(const QStringList &a)
{
    db::Connection c;
    c.open(params(a[0], a[1]));
    // Connected; the upgrade starts when told, so that the caller decides which
    // workstation reaches the lock first.
    diz(QStringLiteral("PRONTO"));
    if (ouve() != QLatin1String("vai"))
        return 0;
    const int espera = a[2].toInt();
    if (espera > 0)
        db::schema::defineAposComandoAtualizacao(
            [espera](const QString &, int) { QThread::msleep(static_cast<unsigned long>(espera)); });
    db::schema::OpcoesAtualizacao o;
    bool aguardou = false, travou = false;
    o.aguardando = [&] {
        if (!aguardou)
            diz(QStringLiteral("AGUARDANDO"));
        aguardou = true;
    };
    o.progresso = [&](int, int, const QString &) {
        if (!travou)
            diz(QStringLiteral("TRAVADO"));
        travou = true;
    };
    dizOuErro([&] { return QStringLiteral("APLICADOS %1").arg(db::schema::atualiza(c, db::schema::MainDatabase, o)); });
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    args.removeFirst();
    const QString comando = args.value(0);
    const QStringList resto = args.mid(1);
    try {
        if (comando == QLatin1String("trava") && resto.size() == 4)
            return trava(resto);
        if (comando == QLatin1String("grava") && resto.size() == 5)
            return grava(resto);
        if (comando == QLatin1String("segura") && resto.size() == 3)
            return segura(resto);
        if (comando == QLatin1String("sessao") && resto.size() == 4)
            return sessaoAberta(resto);
        if (comando == QLatin1String("log") && resto.size() == 4)
            return log(resto);
        if (comando == QLatin1String("atz") && resto.size() == 4)
            return atz(resto);
        if (comando == QLatin1String("atualiza") && resto.size() == 3)
            return atualiza(resto);
    } catch (const std::exception &e) {
        diz(QStringLiteral("ERRO ") + QString::fromUtf8(e.what()).simplified());
        return 1;
    }
    std::cerr << "comando desconhecido" << std::endl;
    return 2;
}
