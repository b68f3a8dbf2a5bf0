// The time clock: the punch file read whole before anything is stored, the day rows of a
// month from the weekly schedule and the holidays, the punches into them, and the
// summary handed to the month's quantities.
#include "data/ModuloDadosFixture.h"
#include "payroll/ControlePonto.h"
#include "payroll/ExtrasMes.h"

#include <QFile>
#include <chrono>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// A punch line: employee in 1-5, filler to 57, ddmmyyyy in 58-65, hhmm in 66-69.
QString linha(const char *mat, const char *data, const char *hora)
{
    return QString::fromLatin1(mat) + QString(52, QLatin1Char('x')) + QString::fromLatin1(data) +
           QString::fromLatin1(hora);
}

TEST(ControlePonto, GoodAndBadLinesOfAPunchFile)
{
    const QStringList linhas{
        linha("00007", "02032026", "0801"),   // 1 good
        linha("00000", "02032026", "0802"),   // 2 skipped
        linha("00007", "02032026", "1202"),   // 3 good, second punch of the day
        linha("00008", "02032026", "0800"),   // 4 another employee of the company: skipped
        linha("00007", "0203202", "1300"),    // 5 short (68 characters)
        linha("00007", "02032026", "13h0"),   // 6 letters in the time
        linha("00007", "02032026", "2500"),   // 7 impossible hour
        linha("00007", "02032026", "1260"),   // 8 impossible minute
        linha("00007", "31022026", "0800"),   // 9 impossible date
        linha("00099", "02032026", "0800"),   // 10 unknown employee
        QString(),                            // 11 blank
        linha("00007", "03032026", "0759"),   // 12 good, another day
        linha("00007", "02032026", "1301"),   // 13 good, third punch of the 2nd
        linha("0A007", "02032026", "0800"),   // 14 letters in the employee
        linha("00007", "02039999", "0800"),   // 15 year 9999
        linha("00007", "02031899", "0800"),   // 16 year 1899
    };
    const LeituraPonto r = LeLinhasPonto(linhas, {7, 8}, 7);
    ASSERT_EQ(r.recusadas.size(), 9u);
    const std::vector<std::pair<int, const char *>> esperadas{
        {5, "linha curta"}, {6, "hora \"13:h0\" com letras"}, {7, "hora impossível 25:00"},
        {8, "hora impossível 12:60"}, {9, "data impossível 31/02/2026"},
        {10, "funcionário 00099 não cadastrado nesta empresa"}, {14, "matrícula \"0A007\" não é um número"},
        {15, "data fora do intervalo aceito 02/03/9999 (de 01/01/1900 a 31/12/2100)"},
        {16, "data fora do intervalo aceito 02/03/1899"}};
    for (size_t i = 0; i < esperadas.size(); ++i) {
        EXPECT_EQ(r.recusadas[i].linha, esperadas[i].first);
        EXPECT_TRUE(r.recusadas[i].motivo.startsWith(QString::fromUtf8(esperadas[i].second)))
            << r.recusadas[i].motivo.toStdString();
    }
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.mensagem().contains(QStringLiteral("Linha 7: hora impossível 25:00")));
    EXPECT_EQ(r.outros, 2);
    ASSERT_EQ(r.batidas.size(), 4u);
    const std::vector<std::tuple<int, QDate, QTime, int>> batidas{
        {1, QDate(2026, 3, 2), QTime(8, 1), 1}, {3, QDate(2026, 3, 2), QTime(12, 2), 2},
        {12, QDate(2026, 3, 3), QTime(7, 59), 1}, {13, QDate(2026, 3, 2), QTime(13, 1), 3}};
    for (size_t i = 0; i < batidas.size(); ++i) {
        EXPECT_EQ(r.batidas[i].linha, std::get<0>(batidas[i]));
        EXPECT_EQ(r.batidas[i].data, std::get<1>(batidas[i]));
        EXPECT_EQ(r.batidas[i].hora, std::get<2>(batidas[i]));
        EXPECT_EQ(r.batidas[i].batida, std::get<3>(batidas[i]));
    }
}

// A day keeps six punches; a seventh is a refused line, never dropped without a word.
TEST(ControlePonto, ASeventhPunchOfADayIsRefusedWithItsLine)
{
    QStringList linhas;
    for (const char *hora : {"0700", "1100", "1200", "1600", "1900", "2200", "2300"})
        linhas << linha("00007", "02032026", hora);
    linhas << linha("00007", "03032026", "0700");
    const LeituraPonto r = LeLinhasPonto(linhas, {7}, 7);
    ASSERT_EQ(r.recusadas.size(), 1u);
    EXPECT_EQ(r.recusadas[0].linha, 7);
    EXPECT_EQ(r.recusadas[0].motivo, QString::fromUtf8("sétima batida do dia 02/03/2026 (o dia guarda seis)"));
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.batidas.size(), 7u) << "the others read, none stored while a line is refused";
}

TEST(ControlePonto, AFileThatCannotBeReadSaysSo)
{
    const LeituraPonto r = LeArquivoPonto(QStringLiteral("/nao/existe/03_2026.TXT"), {7}, 7);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.mensagem().startsWith(QStringLiteral("Não foi possível abrir o arquivo")));
}

// An empty file is no reading of the clock; a file of a hundred thousand bad lines is
// refused in a message of a few lines that names the file holding the whole list.
TEST(ControlePonto, EmptyAndHugeBadFilesAreRefusedInFewWords)
{
    QTemporaryDir pasta;
    const QString vazio = pasta.filePath(QStringLiteral("vazio.txt"));
    for (const QByteArray &conteudo : {QByteArray(), QByteArray("\r\n\r\n   \r\n")}) {
        QFile f(vazio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
        f.close();
        const LeituraPonto r = LeArquivoPonto(vazio, {7}, 7);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.mensagem(), QStringLiteral("O arquivo do relógio está vazio: nenhuma batida foi lida."));
    }

    qputenv("VELMO_HOME", QFile::encodeName(pasta.path()));
    const QString ruim = pasta.filePath(QStringLiteral("ruim.txt"));
    {
        QFile f(ruim);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        for (int i = 0; i < 100000; ++i)
            f.write("00007 curta\r\n");
    }
    const auto inicio = std::chrono::steady_clock::now();
    const LeituraPonto r = LeArquivoPonto(ruim, {7}, 7);
    const QString mensagem = r.mensagem();
    qunsetenv("VELMO_HOME");
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(10));
    EXPECT_EQ(r.recusadas.size(), 100000u);
    const QStringList linhas = mensagem.split(QLatin1Char('\n'));
    EXPECT_EQ(linhas.size(), 1 + 20 + 2);
    EXPECT_EQ(linhas[1], QStringLiteral("Linha 1: linha curta (11 caracteres, são precisos 69)"));
    EXPECT_EQ(linhas[21], QStringLiteral("... e mais 99.980 linha(s) recusada(s), 100.000 ao todo."));
    const QString lista = pasta.filePath(QStringLiteral("Recusas/relogio-ponto.txt"));
    EXPECT_EQ(linhas[22], QStringLiteral("A lista completa está no arquivo %1.").arg(lista));
    QFile f(lista);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll().count('\n'), 100001);
    EXPECT_EQ(f.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(ControlePonto, HoursAndMinutes)
{
    EXPECT_EQ(HorasMinutos(0), QString());
    EXPECT_EQ(HorasMinutos(0, false), QStringLiteral("00:00"));
    EXPECT_EQ(HorasMinutos(485), QStringLiteral("08:05"));
    EXPECT_EQ(HorasMinutos(-30), QStringLiteral("-00:30"));
    EXPECT_EQ(DiaDaSemana(QDate(2026, 3, 1)), QStringLiteral("Dom"));
    EXPECT_EQ(DiaDaSemana(QDate(2026, 3, 7)), QStringLiteral("Sáb"));
}

class PontoDoMes : public test::ModuloDados {
protected:
    HorarioSemanal semana;  // Monday to Friday, 8 hours
    void SetUp() override
    {
        ModuloDados::SetUp();
        funcionario(7, QStringLiteral("ANA"));
        for (int d = 1; d <= 5; ++d) {
            semana.trabalha[d] = true;
            semana.jornada[d] = 480;
        }
        exec(QStringLiteral("INSERT INTO FERIADOS (ID_FER, DATA, DESCRICAO, INI_FER, FIM_FER) "
                            "VALUES (0, '2026-03-07', 'FERIADO MUNICIPAL', '00:00', '23:59')"));
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    db::Row dia(int d)
    {
        const auto r = exec(QStringLiteral("SELECT DIASEM, TIPO_DATA, OBSERVACOES, JORNADA_DIA, HORA_ENTM, HORA_SAIM, "
                                           "HORA_TRABM, HORA_ENTT, HORA_SAIT, HORA_TRABT, TOTHS_TRAB, EXTRAS_DIA "
                                           "FROM FUNCIONARIOS_FREQ WHERE MATFUN = 7 AND EMPRESA = 1 AND DATA = ?"),
                            {QDate(2026, 3, d)});
        return r.rows.empty() ? db::Row{} : r.rows[0];
    }
};

TEST_F(PontoDoMes, TheMonthsDaysAreMadeOnceFromTheScheduleAndTheHolidays)
{
    EXPECT_EQ(CriaDiasPeriodo(con(), 1, 7, QDate(2026, 3, 1), QDate(2026, 3, 31), semana), 31);
    EXPECT_EQ(CriaDiasPeriodo(con(), 1, 7, QDate(2026, 3, 1), QDate(2026, 3, 31), semana), 0) << "no second month";
    EXPECT_EQ(dia(2)[0].toString(), QStringLiteral("Seg"));
    EXPECT_EQ(dia(2)[1].toString(), QStringLiteral("0"));
    EXPECT_EQ(dia(2)[3].toInt(), 480);
    EXPECT_EQ(dia(1)[1].toString(), QStringLiteral("6")) << "a Sunday he does not work";
    EXPECT_EQ(dia(14)[1].toString(), QStringLiteral("6")) << "a Saturday he does not work";
    EXPECT_EQ(dia(7)[1].toString(), QStringLiteral("1")) << "the holiday on a Saturday off";
    EXPECT_EQ(dia(7)[2].toString(), QStringLiteral("FERIADO MUNICIPAL 00:00 as 23:59"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM FUNCIONARIOS_FREQ")).toInt(), 31);
}

TEST_F(PontoDoMes, PunchesFillTheShiftsInFileOrderAndNothingOfARefusedFileIsStored)
{
    ASSERT_EQ(CriaDiasPeriodo(con(), 1, 7, QDate(2026, 3, 1), QDate(2026, 3, 31), semana), 31);
    QTemporaryDir pasta;
    const QString arquivo = pasta.path() + QStringLiteral("/03_2026.TXT");
    auto grava = [&](const QStringList &linhas) {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    };
    // a refused file: one bad line among good ones stores nothing
    grava({linha("00007", "02032026", "0800"), linha("00007", "02032026", "2460")});
    LeituraPonto r = LeArquivoPonto(arquivo, FuncionariosDaEmpresa(con(), 1), 7);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.recusadas.size(), 1u);
    EXPECT_EQ(r.recusadas[0].linha, 2);
    EXPECT_TRUE(dia(2)[4].isNull());

    // three punches out of time order: entry, exit, afternoon entry in file order
    grava({linha("00007", "02032026", "1200"), linha("00007", "02032026", "0800"), linha("00007", "02032026", "1300"),
           linha("00007", "03032026", "0800"), linha("00007", "03032026", "1200"), linha("00007", "03032026", "1300"),
           linha("00007", "03032026", "1800"), linha("00007", "15032026", "0900"), linha("00007", "15032026", "1000")});
    r = LeArquivoPonto(arquivo, FuncionariosDaEmpresa(con(), 1), 7);
    ASSERT_TRUE(r.ok()) << r.mensagem().toStdString();
    EXPECT_EQ(GravaBatidas(con(), 1, 7, r.batidas), 9);
    const db::Row d2 = dia(2);
    EXPECT_EQ(d2[4].toTime(), QTime(12, 0));
    EXPECT_EQ(d2[5].toTime(), QTime(8, 0));
    EXPECT_EQ(d2[6].toTime(), QTime(20, 0)) << "across midnight: the plain difference forward";
    EXPECT_EQ(d2[7].toTime(), QTime(13, 0));
    EXPECT_TRUE(d2[9].isNull()) << "the afternoon's time waits for its exit";
    const db::Row d3 = dia(3);
    EXPECT_EQ(d3[6].toTime(), QTime(4, 0));
    EXPECT_EQ(d3[9].toTime(), QTime(5, 0));
    EXPECT_EQ(d3[10].toInt(), 540);
    EXPECT_EQ(d3[11].toInt(), 60) << "one hour over the 8 of the schedule";
    EXPECT_EQ(dia(15)[11].toInt(), 60) << "a Sunday worked is all overtime";

    const ResumoPonto resumo = ResumoDoPeriodo(con(), 1, 7, QDate(2026, 3, 1), QDate(2026, 3, 31));
    exec(QStringLiteral("UPDATE FUNCIONARIOS_FREQ SET FALTAS = 1 WHERE MATFUN = 7 AND DATA = '2026-03-04'"));
    const ResumoPonto comFalta = ResumoDoPeriodo(con(), 1, 7, QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_EQ(comFalta.faltas, Currency::fromInt(1));
    EXPECT_EQ(comFalta.semanasFalta, Currency::fromInt(1));
    // Saturday 07/03 is the same week (Sunday to Saturday) as Wednesday 04/03; Sunday 08/03
    // begins the next: three absences in two weeks lose two rest days
    {
        exec(QStringLiteral("UPDATE FUNCIONARIOS_FREQ SET FALTAS = 1 WHERE MATFUN = 7 AND DATA IN ('2026-03-07', "
                            "'2026-03-08')"));
        const ResumoPonto duas = ResumoDoPeriodo(con(), 1, 7, QDate(2026, 3, 1), QDate(2026, 3, 31));
        EXPECT_EQ(duas.faltas, Currency::fromInt(3));
        EXPECT_EQ(duas.semanasFalta, Currency::fromInt(2));
        exec(QStringLiteral("UPDATE FUNCIONARIOS_FREQ SET FALTAS = 0 WHERE MATFUN = 7 AND DATA IN ('2026-03-07', "
                            "'2026-03-08')"));
    }
    // 20:00 - 8:00 of the 2nd, 1:00 of the 3rd, 1:00 of the 15th
    EXPECT_EQ(resumo.horasExtras, Currency::fromInt(14));

    // the month's quantities: a new row takes the summary; an existing one is kept
    ExtrasFuncionario e;
    EXPECT_FALSE(ExtrasParaLancar(con(), 1, QStringLiteral("032026"), 7, comFalta, e));
    EXPECT_EQ(e.qtdExt, Currency::fromInt(14));
    EXPECT_EQ(e.qtdFalta, Currency::fromInt(1));
    EXPECT_EQ(e.semanasFalta, Currency::fromInt(1));
    e.qtdExt = Currency::fromInt(3);
    GravaExtras(con(), 1, QStringLiteral("032026"), 7, QStringLiteral("ANA"), e);
    ExtrasFuncionario depois;
    EXPECT_TRUE(ExtrasParaLancar(con(), 1, QStringLiteral("032026"), 7, comFalta, depois));
    EXPECT_EQ(depois.qtdExt, Currency::fromInt(3));
}

} // namespace
