// The registers of jobs, careers and functions, schedules and work environments, whose
// table events (S-1030, S-1035, S-1040, S-1050, S-1060) eSocial no longer receives: each
// send is refused saying where the data now goes, nothing written, logged or marked; what
// a row must hold stays checked for the screens.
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






TEST_F(TabelasES, EventosExtintosRecusadosSemNadaEscreverNemRegistrar)
{
    cargo("00101", QStringLiteral("PROFESSOR"), "231210", "2026-01");
    const int h = horario(QStringLiteral("COMERCIAL"), "2026-01", "08:00", "17:00", 480, "12:00", "13:00", "1", 60);
    const int amb = exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA, ES1060_15, ES1060_18, ES1060_19, ES1060_20, "
                                        "ES1060_21, SIT_ES) VALUES (1, '2026-01', 'COZINHA', '1', '1', "
                                        "'12345678000190', '0') RETURNING CODIGO"))
                        .rows[0][0]
                        .toInt();
    ClientDataSet &a = *esocial->Ambiente_CDS;
    a.paramByName(QStringLiteral("wemp")).setValue(1);
    a.open();
    ClientDataSet &f = *esocial->AmbFat_CDS;
    f.paramByName(QStringLiteral("wfat")).setValue(amb);
    f.open();
    const CargoES c = leCargo("00101");
    const AmbienteES ambiente = ambienteDaLinha(a, f);
    struct Caso {
        const char *evento;
        std::function<ResultadoTabela()> envia;
        const char *destino;
    };
    const Caso casos[] = {
        {"S-1030", [&] { return envio->enviaCargo(QStringLiteral("S1030"), c); },
         "(Tabela de Cargos/Empregos Públicos): o cargo do trabalhador vai na admissão (S-2200) e na alteração "
         "contratual (S-2206)"},
        {"S-1035", [&] { return envio->enviaCargo(QStringLiteral("S1035"), c); },
         "(Tabela de Carreiras Públicas): a carreira do servidor vai na admissão (S-2200) e na alteração contratual "
         "(S-2206)"},
        {"S-1040", [&] { return envio->enviaFuncoes({c}); },
         "(Tabela de Funções/Cargos em Comissão): a função do trabalhador vai na admissão (S-2200) e na alteração "
         "contratual (S-2206)"},
        {"S-1050", [&] { return envio->enviaHorarios(horariosPendentes()); },
         "(Tabela de Horários/Turnos de Trabalho): o horário contratual vai na admissão (S-2200) e na alteração "
         "contratual (S-2206)"},
        {"S-1060", [&] { return envio->enviaAmbiente(ambiente); },
         "(Tabela de Ambientes de Trabalho): os ambientes e seus fatores de risco vão nas condições ambientais do "
         "trabalho (S-2240)"},
    };
    for (const Caso &k : casos) {
        prompter->clear();
        const ResultadoTabela r = k.envia();
        EXPECT_TRUE(r.recusado) << k.evento;
        EXPECT_EQ(r.enviados, 0) << k.evento;
        const QString esperado = QStringLiteral("O eSocial não recebe mais o evento ") + QLatin1String(k.evento)
            + QLatin1Char(' ') + QString::fromUtf8(k.destino) + QStringLiteral(". Nada foi enviado.");
        EXPECT_EQ(r.motivo, esperado);
        EXPECT_EQ(prompter->messages(), QStringList{esperado});
        EXPECT_EQ(controles(k.evento), 0) << k.evento;
    }
    EXPECT_TRUE(eventos.isEmpty());
    EXPECT_TRUE(comandos.isEmpty());
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    for (const char *ini : {"S1030.INI", "S1035.INI", "S1040.INI", "S1050.INI", "S1060.INI"})
        EXPECT_FALSE(troca.tem(QLatin1String(ini))) << ini;
    // The registers keep their rows as they were: still "A Enviar", no send recorded.
    EXPECT_EQ(linhaCargo("00101")[0], QStringLiteral("0"));
    EXPECT_TRUE(linhaCargo("00101")[1].isNull());
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from HORARIO where CODIGO = ?"), {h}).toString(), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from AMBIENTE")).toString(), QStringLiteral("0"));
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
