// The table events of jobs, careers and functions (S-1030, S-1035, S-1040), schedules
// (S-1050) and work environments (S-1060): the event files byte for byte, what a row
// must hold before its event goes, and the send's record (log row and the row's
// situation, both or neither) through the monitor played by the test.
#include "ESocialFixture.h"
#include "Golden.h"
#include "esocial/EnvioTabelas.h"
#include "esocial/EventoS1035.h"
#include "esocial/EventoS1040.h"
#include "esocial/EventosTabela.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"

#include <QDir>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TabelasES : public ESocialFixture {
protected:
    monitor::Espera espera;
    std::unique_ptr<EnvioTabelas> envio;
    // What the monitor took at each exchange: the command and the event file it named.
    QStringList comandos;
    QList<QByteArray> eventos;
    bool comProtocolo = true;

    void SetUp() override
    {
        ESocialFixture::SetUp();
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_ES, ORGAO_PUB) "
                            "VALUES (1, 'PREFEITURA TESTE', '12345678000190', 'ZZ', 0)"));
        sessao().NumTabSalarios = 1;
        estadoESocial().wVerProc = QStringLiteral("02_05_00");
        espera.intervaloMs = 0;
        espera.estavelMs = 0;
        espera.tempoMaximoMs = 10000;
        // The monitor takes the command at the first check of each wait and answers.
        espera.aCadaVerificacao = [this](qint64 n) {
            if (n != 1 || !troca.tem(QStringLiteral("ENT.TXT")))
                return;
            const QString comando = QString::fromLatin1(troca.le(QStringLiteral("ENT.TXT")));
            comandos << comando;
            const QString ini = comando.section(QLatin1Char('\\'), -1).section(QLatin1Char('"'), 0, 0);
            eventos << troca.le(ini.toUpper());
            QFile::remove(troca.arq(QStringLiteral("ENT.TXT")));
            QByteArray r = "[ENVIO]\r\n";
            if (comProtocolo)
                r += "Protocolo=1.2.202603.000" + QByteArray::number(comandos.size()) + "\r\n";
            r += "Mensagem=Lote Aguardando Processamento\r\n";
            troca.escreve(QStringLiteral("SAI.TXT"), r);
        };
        envio = std::make_unique<EnvioTabelas>(*esocial, dados->TOLV.connection());
        envio->empresa = 1;
        envio->tabela = 1;
        envio->envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
    }

    void cargo(const char *codigo, const QString &nome, const char *cbo, const char *ini, const char *sit = "0")
    {
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO, ES1030_15, "
                            "SIT_ES) VALUES (?, 1, 1, ?, ?, ?, ?)"),
             {QString::fromLatin1(codigo), nome, QString::fromLatin1(cbo), QString::fromLatin1(ini),
              QString::fromLatin1(sit)});
    }
    CargoES leCargo(const char *codigo)
    {
        ClientDataSet &c = *dados->CDS_Cargos;
        c.close();
        c.paramByName(QStringLiteral("WEMP")).setValue(1);
        c.paramByName(QStringLiteral("WTAB")).setValue(1);
        c.open();
        EXPECT_TRUE(c.locate(QStringLiteral("CODIGO"), {QString::fromLatin1(codigo)}));
        return cargoDaLinha(c);
    }
    QVariantList linhaCargo(const char *codigo)
    {
        const auto r = exec(QStringLiteral("select SIT_ES, ID_ESCONTROLE from CARGOSSALARIOS where CODIGO = ?"),
                            {QString::fromLatin1(codigo)});
        return {r.rows[0][0].toString().trimmed(), r.rows[0][1]};
    }
    int horario(const QString &descricao, const char *ini, const char *entrada, const char *saida, int jorMin,
                const char *iniInterv, const char *fimInterv, const char *tipo, int durInterv)
    {
        const auto r = exec(QStringLiteral("INSERT INTO HORARIO (DESCRICAO, ES1050_15, ENTRADA01, SAIDA02, ES1050_20, "
                                           "ES1050_21, SAIDA01, ENTRADA02, ES1050_23, ES1050_24, SIT_ES) "
                                           "VALUES (?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, '0') RETURNING CODIGO"),
                            {descricao, QString::fromLatin1(ini), QString::fromLatin1(entrada),
                             QString::fromLatin1(saida), jorMin,
                             iniInterv ? QVariant(QString::fromLatin1(iniInterv)) : QVariant(),
                             fimInterv ? QVariant(QString::fromLatin1(fimInterv)) : QVariant(),
                             tipo ? QVariant(QString::fromLatin1(tipo)) : QVariant(),
                             durInterv ? QVariant(durInterv) : QVariant()});
        return r.rows[0][0].toInt();
    }
    QList<HorarioES> horariosPendentes()
    {
        ClientDataSet &h = *dados->CDS_Horario;
        h.close();
        h.open();
        h.setFilter(QStringLiteral("SIT_ES='0'"));
        h.setFiltered(true);
        QList<HorarioES> lista;
        for (h.first(); !h.eof(); h.next())
            lista << horarioDaLinha(h);
        return lista;
    }
    int controles(const char *arquivo)
    {
        return scalar(QStringLiteral("select count(*) from ES_CONTROLE where ARQUIVO = ?"),
                      {QString::fromLatin1(arquivo)})
            .toInt();
    }
};

} // namespace

TEST_F(TabelasES, CargoS1030GoldenERegistroDoEnvio)
{
    cargo("00101", QStringLiteral("PROFESSOR DE EDUCAÇÃO BÁSICA"), "231210", "2026-01");
    const ResultadoTabela r = envio->enviaCargo(QStringLiteral("S1030"), leCargo("00101"));
    EXPECT_EQ(r.enviados, 1);
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(confereGolden(QStringLiteral("S1030_cargo.INI"), eventos[0]));
    EXPECT_EQ(comandos, QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1030.ini\",1)\r\n")});
    const auto log = exec(QStringLiteral("select CODIGO, PROTOCOLO, MESANO, MATFUN from ES_CONTROLE where ARQUIVO = 'S-1030'"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][1].toString(), QStringLiteral("1.2.202603.0001"));
    EXPECT_TRUE(log.rows[0][2].toString().isEmpty());
    EXPECT_EQ(log.rows[0][3].toInt(), 0);
    // The job records its send; its situation is the function event's and stays.
    EXPECT_EQ(linhaCargo("00101"), (QVariantList{QStringLiteral("0"), log.rows[0][0]}));
}

TEST_F(TabelasES, CarreiraS1035GoldenNomeiaOProprioArquivo)
{
    cargo("00202", QStringLiteral("AUDITOR FISCAL"), "252205", "2026-02");
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET LEI = '1.234/19', DATA_LEI = '2019-03-15', ES1030_27 = '1', "
                        "ES1030_16 = '2030-12' WHERE CODIGO = '00202'"));
    EXPECT_EQ(envio->enviaCargo(QStringLiteral("S1035"), leCargo("00202")).enviados, 1);
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(confereGolden(QStringLiteral("S1035_carreira.INI"), eventos[0]));
    EXPECT_EQ(comandos, QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1035.ini\",1)\r\n")});
    EXPECT_FALSE(troca.tem(QStringLiteral("S1030.INI")));
    EXPECT_EQ(controles("S-1035"), 1);
}

TEST_F(TabelasES, FuncoesS1040UmArquivoPorCargoPendente)
{
    cargo("00101", QStringLiteral("PROFESSOR"), "231210", "2026-01");
    cargo("00102", QStringLiteral("MERENDEIRA"), "513205", "2026-01");
    cargo("00103", QStringLiteral("VIGIA JÁ ACEITO"), "517420", "2025-01", "1");
    QList<CargoES> pendentes{leCargo("00101"), leCargo("00102")};
    const ResultadoTabela r = envio->enviaFuncoes(pendentes);
    EXPECT_EQ(r.enviados, 2);
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_TRUE(confereGolden(QStringLiteral("S1040_funcao.INI"), eventos[0]));
    EXPECT_TRUE(eventos[1].contains("codFuncao=ZZ00102\r\n"));
    EXPECT_FALSE(eventos[1].contains("00101"));
    // Each job leaves "to send" with its own log row; the accepted job is not touched.
    const auto log = exec(QStringLiteral("select CODIGO from ES_CONTROLE where ARQUIVO = 'S-1040' order by CODIGO"));
    ASSERT_EQ(log.rows.size(), 2u);
    EXPECT_EQ(linhaCargo("00101"), (QVariantList{QStringLiteral("2"), log.rows[0][0]}));
    EXPECT_EQ(linhaCargo("00102"), (QVariantList{QStringLiteral("2"), log.rows[1][0]}));
    EXPECT_EQ(linhaCargo("00103")[0], QStringLiteral("1"));
    EXPECT_TRUE(linhaCargo("00103")[1].isNull());
}

TEST_F(TabelasES, CargoSemDadosRecusaNomeandoCargoENadaEscreve)
{
    cargo("00101", QStringLiteral("PROFESSOR"), "231210", "2026-01");
    cargo("00102", QStringLiteral("MERENDEIRA"), "", "01/2026");
    troca.escreve(QStringLiteral("SAI.TXT"), "resposta antiga\r\n");
    const ResultadoTabela r = envio->enviaFuncoes({leCargo("00101"), leCargo("00102")});
    EXPECT_TRUE(r.recusado);
    EXPECT_EQ(r.enviados, 0);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_EQ(prompter->messages()[0],
              QStringLiteral("O S-1040 não foi gerado. Corrija antes de enviar:\n"
                             "Cargo 00102 - MERENDEIRA: informe Identicação eSocial (início da validade) (AAAA-MM), "
                             "19-CBO (6 dígitos)"));
    // Nothing handed to the monitor, nothing recorded, not even for the complete job.
    EXPECT_FALSE(troca.tem(QStringLiteral("S1040.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_TRUE(troca.tem(QStringLiteral("SAI.TXT")));
    EXPECT_EQ(controles("S-1040"), 0);
    EXPECT_EQ(linhaCargo("00101")[0], QStringLiteral("0"));
}

TEST_F(TabelasES, NenhumCargoPendenteNadaEnvia)
{
    EXPECT_TRUE(envio->enviaFuncoes({}).recusado);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Nenhum cargo com situação \"A Enviar\": o S-1040 não foi gerado.")});
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
}

TEST(EventosTabela, CamposExigidos)
{
    CargoES completo;
    completo.codigo = QStringLiteral("001");
    completo.nome = QStringLiteral("PROFESSOR");
    completo.cbo = QStringLiteral("231210");
    completo.iniValid = QStringLiteral("2026-01");
    completo.dataLei = QDate(2019, 3, 15);
    completo.sitCarr = QStringLiteral("1");
    struct Caso {
        const char *nome;
        std::function<void(CargoES &)> muda;
        const char *modo;
        QStringList s1030, s1035;
    } casos[] = {
        {"completo", [](CargoES &) {}, "inclusao", {}, {}},
        {"inicio no formato de data", [](CargoES &c) { c.iniValid = QStringLiteral("01/2026"); }, "alteracao",
         {QStringLiteral("Identicação eSocial (início da validade) (AAAA-MM)")},
         {QStringLiteral("Identicação eSocial (início da validade) (AAAA-MM)")}},
        {"mes 13", [](CargoES &c) { c.iniValid = QStringLiteral("2026-13"); }, "inclusao",
         {QStringLiteral("Identicação eSocial (início da validade) (AAAA-MM)")},
         {QStringLiteral("Identicação eSocial (início da validade) (AAAA-MM)")}},
        {"fim antes do inicio", [](CargoES &c) { c.fimValid = QStringLiteral("2025-12"); }, "inclusao",
         {QStringLiteral("Inicio Validade (fim da validade) não anterior ao início")},
         {QStringLiteral("Inicio Validade (fim da validade) não anterior ao início")}},
        {"CBO de cinco digitos e sem lei", [](CargoES &c) {
             c.cbo = QStringLiteral("23121");
             c.dataLei = QDate();
             c.sitCarr.clear();
         },
         "inclusao", {QStringLiteral("19-CBO (6 dígitos)")},
         {QStringLiteral("26-Data da lei"), QStringLiteral("27-Situação")}},
        {"exclusao so pede a validade", [](CargoES &c) {
             c.nome.clear();
             c.cbo.clear();
             c.sitCarr.clear();
         },
         "exclusao", {}, {}},
    };
    for (const Caso &c : casos) {
        CargoES cargo = completo;
        c.muda(cargo);
        EXPECT_EQ(faltasS1030(cargo, QString::fromLatin1(c.modo)), c.s1030) << c.nome;
        EXPECT_EQ(faltasS1040(cargo, QString::fromLatin1(c.modo)), c.s1030) << c.nome;
        EXPECT_EQ(faltasS1035(cargo, QString::fromLatin1(c.modo)), c.s1035) << c.nome;
    }

    HorarioES h;
    h.codigo = 3;
    h.descricao = QStringLiteral("COMERCIAL");
    h.iniValid = QStringLiteral("2026-01");
    EXPECT_EQ(faltasS1050(h, QStringLiteral("inclusao")),
              (QStringList{QStringLiteral("18-Entrada"), QStringLiteral("19-Saída"), QStringLiteral("20-Jor Min"),
                           QStringLiteral("21-Flexivel")}));
    h.entrada = QTime(8, 0);
    h.saida = QTime(17, 0);
    h.durJornada = QStringLiteral("480");
    h.perHorFlexivel = QStringLiteral("N");
    EXPECT_TRUE(faltasS1050(h, QStringLiteral("inclusao")).isEmpty());  // no break: nothing more to ask
    h.iniInterv = QTime(12, 0);
    EXPECT_EQ(faltasS1050(h, QStringLiteral("inclusao")),
              (QStringList{QStringLiteral("23-Intervalo"), QStringLiteral("24-Duração")}));

    AmbienteES a;
    a.codigo = 1;
    a.iniValid = QStringLiteral("2026-01");
    a.fatores = {QStringLiteral("01.01.001"), QString()};
    EXPECT_EQ(faltasS1060(a, QStringLiteral("inclusao")),
              (QStringList{QStringLiteral("18-Descrição"), QStringLiteral("19-Local"),
                           QStringLiteral("20-Tipo Inscrição"), QStringLiteral("21-Numero Inscrição (só números)"),
                           QStringLiteral("o código de cada fator de risco")}));
    EXPECT_TRUE(faltasS1060(a, QStringLiteral("exclusao")).isEmpty());
}

TEST_F(TabelasES, SemProtocoloRegistraEnvioMasOCargoContinuaAEnviar)
{
    comProtocolo = false;
    cargo("00101", QStringLiteral("PROFESSOR"), "231210", "2026-01");
    cargo("00102", QStringLiteral("MERENDEIRA"), "513205", "2026-01");
    const ResultadoTabela r = envio->enviaFuncoes({leCargo("00101"), leCargo("00102")});
    EXPECT_TRUE(r.interrompido);
    EXPECT_EQ(r.enviados, 0);
    EXPECT_EQ(eventos.size(), 1);  // stopped at the first job
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("O envio do S-1040 parou em Cargo 00101 - PROFESSOR: o monitor não devolveu "
                                         "protocolo (veja o Retorno).")});
    EXPECT_EQ(controles("S-1040"), 1);  // the answer is on record
    EXPECT_EQ(linhaCargo("00101")[0], QStringLiteral("0"));
    EXPECT_TRUE(linhaCargo("00101")[1].isNull());
}

TEST_F(TabelasES, SituacaoRecusadaDesfazORegistroDoEnvio)
{
    cargo("00101", QStringLiteral("PROFESSOR"), "231210", "2026-01");
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_CARGO 'cargo bloqueado'"));
    exec(QStringLiteral("CREATE TRIGGER CARGO_TESTE_BU FOR CARGOSSALARIOS BEFORE UPDATE AS BEGIN "
                        "IF (NEW.ID_ESCONTROLE IS NOT NULL) THEN EXCEPTION E_TESTE_CARGO; END"));
    EXPECT_ANY_THROW(envio->enviaFuncoes({leCargo("00101")}));
    // Both or neither: the log row went with the refused situation.
    EXPECT_EQ(controles("S-1040"), 0);
    EXPECT_EQ(linhaCargo("00101")[0], QStringLiteral("0"));
    esocial->Controle_CDS->refresh();
    EXPECT_EQ(esocial->Controle_CDS->recordCount(), 0);
}

TEST_F(TabelasES, HorariosS1050GoldenEIntervalo)
{
    const int comercial = horario(QStringLiteral("COMERCIAL"), "2026-01", "08:00", "17:00", 480, "12:00", "13:00", "1", 60);
    const int corrido = horario(QStringLiteral("SEIS HORAS CORRIDAS"), "2026-01", "07:00", "13:00", 360, nullptr, nullptr,
                                nullptr, 0);
    exec(QStringLiteral("UPDATE HORARIO SET SIT_ES = '3' WHERE CODIGO = ?"), {corrido});
    const int noturno = horario(QStringLiteral("NOTURNO"), "2026-03", "22:00", "05:00", 360, nullptr, nullptr, nullptr, 0);
    const QList<HorarioES> pendentes = horariosPendentes();
    ASSERT_EQ(pendentes.size(), 2);
    const ResultadoTabela r = envio->enviaHorarios(pendentes);
    EXPECT_EQ(r.enviados, 2);
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_TRUE(confereGolden(QStringLiteral("S1050_horario.INI"), eventos[0]));
    // A schedule without a break declares none.
    EXPECT_TRUE(eventos[1].contains("codHorContrat=ZZ" + QByteArray::number(noturno).rightJustified(5, '0')));
    EXPECT_TRUE(eventos[1].contains("hrEntr=2200\r\nhrSaida=0500\r\n"));
    EXPECT_FALSE(eventos[1].contains("horarioIntervalo"));
    EXPECT_EQ(comandos[0], QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S1050.ini\",1)\r\n"));
    const auto sit = exec(QStringLiteral("select CODIGO, SIT_ES, ID_ESCONTROLE from HORARIO order by CODIGO"));
    ASSERT_EQ(sit.rows.size(), 3u);
    EXPECT_EQ(sit.rows[0][0].toInt(), comercial);
    EXPECT_EQ(sit.rows[0][1].toString(), QStringLiteral("2"));
    EXPECT_FALSE(sit.rows[0][2].isNull());
    EXPECT_EQ(sit.rows[1][1].toString(), QStringLiteral("3"));  // accepted, not sent again
    EXPECT_TRUE(sit.rows[1][2].isNull());
    EXPECT_EQ(sit.rows[2][1].toString(), QStringLiteral("2"));
    EXPECT_EQ(controles("S-1050"), 2);
}

TEST_F(TabelasES, ExclusaoDeHorarioDeclaraSoAIdentificacao)
{
    estadoESocial().wModoLancamento = QStringLiteral("exclusao");
    horario(QStringLiteral("COMERCIAL"), "2026-01", "08:00", "17:00", 480, "12:00", "13:00", "1", 60);
    ASSERT_EQ(envio->enviaHorarios(horariosPendentes()).enviados, 1);
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(eventos[0].contains("ModoLancamento=exclusao\r\n"));
    EXPECT_TRUE(eventos[0].endsWith("[ideHorContratual]\r\ncodHorContrat=ZZ00001\r\niniValid=2026-01\r\nfimValid=\r\n \r\n"))
        << eventos[0].toStdString();
    // Excluded from the eSocial: not to be sent again.
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from HORARIO")).toString(), QStringLiteral("1"));
}

TEST_F(TabelasES, AmbienteS1060GoldenComTresFatoresEmOrdem)
{
    const int amb = exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA, ES1060_15, ES1060_18, ES1060_19, ES1060_20, "
                                        "ES1060_21, SIT_ES) VALUES (1, '2026-01', ?, '1', '1', '12345678000190', '0') "
                                        "RETURNING CODIGO"),
                        {QStringLiteral("Cozinha da escola\r\ncom fogão industrial")})
                        .rows[0][0]
                        .toInt();
    for (const char *f : {"02.01.014", "01.01.001", "09.01.001"})
        exec(QStringLiteral("INSERT INTO AMBIENTE_FATOR (ID_AMB, COD_FATOR, DESC_RISCO) VALUES (?, ?, 'x')"),
             {amb, QString::fromLatin1(f)});
    ClientDataSet &a = *esocial->Ambiente_CDS;
    a.paramByName(QStringLiteral("wemp")).setValue(1);
    a.open();
    ClientDataSet &f = *esocial->AmbFat_CDS;
    f.paramByName(QStringLiteral("wfat")).setValue(amb);
    f.open();
    const ResultadoTabela r = envio->enviaAmbiente(ambienteDaLinha(a, f));
    EXPECT_EQ(r.enviados, 1);
    ASSERT_EQ(eventos.size(), 1);
    EXPECT_TRUE(confereGolden(QStringLiteral("S1060_ambiente.INI"), eventos[0]));
    // Answered and logged like the other table events.
    EXPECT_EQ(controles("S-1060"), 1);
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from AMBIENTE")).toString(), QStringLiteral("2"));
}

TEST_F(TabelasES, AmbienteDeOutraEmpresaNaoAparece)
{
    exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'OUTRA')"));
    exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA, ES1060_18) VALUES (2, 'DA OUTRA')"));
    exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA, ES1060_18) VALUES (1, 'DESTA')"));
    ClientDataSet &a = *esocial->Ambiente_CDS;
    a.paramByName(QStringLiteral("wemp")).setValue(1);
    a.open();
    ASSERT_EQ(a.recordCount(), 1);
    EXPECT_EQ(a.fieldByName(QStringLiteral("ES1060_18")).asString(), QStringLiteral("DESTA"));
}

namespace {
class TabelasDemo : public ESocialFixture {};
} // namespace

// The demo client: its schedules to send and its environments hold what their events
// require, so a clerk can send them as they come.
TEST_F(TabelasDemo, DemoProntoParaEnviar)
{
    db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
    ClientDataSet &h = *dados->CDS_Horario;
    h.open();
    h.setFilter(QStringLiteral("SIT_ES='0'"));
    h.setFiltered(true);
    EXPECT_EQ(h.recordCount(), 2);
    for (h.first(); !h.eof(); h.next())
        EXPECT_TRUE(faltasS1050(horarioDaLinha(h), QStringLiteral("inclusao")).isEmpty())
            << nomeHorario(horarioDaLinha(h)).toStdString();
    ClientDataSet &a = *esocial->Ambiente_CDS;
    a.paramByName(QStringLiteral("wemp")).setValue(1);
    a.open();
    ASSERT_EQ(a.recordCount(), 2);
    ClientDataSet &f = *esocial->AmbFat_CDS;
    for (a.first(); !a.eof(); a.next()) {
        f.close();
        f.paramByName(QStringLiteral("wfat")).setValue(a.fieldByName(QStringLiteral("CODIGO")).asInteger());
        f.open();
        const AmbienteES amb = ambienteDaLinha(a, f);
        EXPECT_FALSE(amb.fatores.isEmpty());
        EXPECT_TRUE(faltasS1060(amb, QStringLiteral("inclusao")).isEmpty()) << nomeAmbiente(amb).toStdString();
    }
    // A new environment takes the next code.
    EXPECT_EQ(exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA) VALUES (1) RETURNING CODIGO")).rows[0][0].toInt(), 3);
}
