// The registers of jobs, careers and functions, schedules and work environments, whose
// table events (S-1030, S-1035, S-1040, S-1050, S-1060) eSocial no longer receives: each
// send is refused saying where the data now goes, nothing written, logged or marked.
#include "ESocialFixture.h"
#include "esocial/EnvioTabelas.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/Schema.h"

#include <QDir>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class TabelasES : public ESocialFixture {
protected:
    void SetUp() override
    {
        ESocialFixture::SetUp();
        exec(QStringLiteral("INSERT INTO EMPRESA (CODIGO, NOME, CNPJ, COD_ES, ORGAO_PUB) "
                            "VALUES (1, 'PREFEITURA TESTE', '11222333000181', 'ZZ', 0)"));
        sessao().NumTabSalarios = 1;
    }

    void cargo(const char *codigo, const QString &nome, const char *cbo, const char *ini, const char *sit = "0")
    {
        exec(QStringLiteral("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, NOMECARGO, CODCBO, ES1030_15, "
                            "SIT_ES) VALUES (?, 1, 1, ?, ?, ?, ?)"),
             {QString::fromLatin1(codigo), nome, QString::fromLatin1(cbo), QString::fromLatin1(ini),
              QString::fromLatin1(sit)});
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
    exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA, ES1060_15, ES1060_18, ES1060_19, ES1060_20, ES1060_21, "
                        "SIT_ES) VALUES (1, '2026-01', 'COZINHA', '1', '1', '11222333000181', '0')"));
    struct Caso {
        const char *evento;
        const char *destino;
    };
    const Caso casos[] = {
        {"S-1030", "(Tabela de Cargos/Empregos Públicos): o cargo do trabalhador vai na admissão (S-2200) e na "
                   "alteração contratual (S-2206)"},
        {"S-1035", "(Tabela de Carreiras Públicas): a carreira do servidor vai na admissão (S-2200) e na alteração "
                   "contratual (S-2206)"},
        {"S-1040", "(Tabela de Funções/Cargos em Comissão): a função do trabalhador vai na admissão (S-2200) e na "
                   "alteração contratual (S-2206)"},
        {"S-1050", "(Tabela de Horários/Turnos de Trabalho): o horário contratual vai na admissão (S-2200) e na "
                   "alteração contratual (S-2206)"},
        {"S-1060", "(Tabela de Ambientes de Trabalho): os ambientes e seus fatores de risco vão nas condições "
                   "ambientais do trabalho (S-2240)"},
    };
    for (const Caso &k : casos) {
        prompter->clear();
        const ResultadoTabela r = recusaEventoTabelaExtinto(QString::fromLatin1(k.evento).remove(QLatin1Char('-')));
        EXPECT_TRUE(r.recusado) << k.evento;
        EXPECT_EQ(r.enviados, 0) << k.evento;
        const QString esperado = QStringLiteral("O eSocial não recebe mais o evento ") + QLatin1String(k.evento)
            + QLatin1Char(' ') + QString::fromUtf8(k.destino) + QStringLiteral(". Nada foi enviado.");
        EXPECT_EQ(r.motivo, esperado);
        EXPECT_EQ(prompter->messages(), QStringList{esperado});
        EXPECT_EQ(controles(k.evento), 0) << k.evento;
    }
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    for (const char *ini : {"S1030.INI", "S1035.INI", "S1040.INI", "S1050.INI", "S1060.INI"})
        EXPECT_FALSE(troca.tem(QLatin1String(ini))) << ini;
    // The registers keep their rows as they were: still "A Enviar", no send recorded.
    EXPECT_EQ(linhaCargo("00101")[0], QStringLiteral("0"));
    EXPECT_TRUE(linhaCargo("00101")[1].isNull());
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from HORARIO where CODIGO = ?"), {h}).toString(), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("select SIT_ES from AMBIENTE")).toString(), QStringLiteral("0"));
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

// The demo client's schedules and environments, each environment with its risk factors
// (what the employees' risk periods name).
TEST_F(TabelasDemo, DemoComHorariosEAmbientes)
{
    db::schema::apply(dados->TOLV.connection(), QStringLiteral("demo"));
    ClientDataSet &h = *dados->CDS_Horario;
    h.open();
    h.setFilter(QStringLiteral("SIT_ES='0'"));
    h.setFiltered(true);
    EXPECT_EQ(h.recordCount(), 2);
    ClientDataSet &a = *esocial->Ambiente_CDS;
    a.paramByName(QStringLiteral("wemp")).setValue(1);
    a.open();
    ASSERT_EQ(a.recordCount(), 2);
    ClientDataSet &f = *esocial->AmbFat_CDS;
    for (a.first(); !a.eof(); a.next()) {
        f.close();
        f.paramByName(QStringLiteral("wfat")).setValue(a.fieldByName(QStringLiteral("CODIGO")).asInteger());
        f.open();
        EXPECT_GT(f.recordCount(), 0) << a.fieldByName(QStringLiteral("ES1060_18")).asString().toStdString();
    }
    // A new environment takes the next code.
    EXPECT_EQ(exec(QStringLiteral("INSERT INTO AMBIENTE (EMPRESA) VALUES (1) RETURNING CODIGO")).rows[0][0].toInt(), 3);
}
