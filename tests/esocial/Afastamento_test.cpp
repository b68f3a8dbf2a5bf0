// The temporary leave (S-2230) of the leave page: the file byte for byte and the rules of
// its values, the duplicate reason in a month, the sends refused naming the employee and
// the field, the send logged and the consult that marks the leave accepted in the same
// transaction as the log row's receipt.
#include "AfastamentoFixture.h"
#include "Golden.h"
#include "esocial/AfastamentoTemporario.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

class Afastamento : public AfastamentoFixture {
protected:
    void SetUp() override
    {
        AfastamentoFixture::SetUp();
        arquivoEvento = QStringLiteral("S2230.INI");
    }
    EnvioAfastamento envio()
    {
        EnvioAfastamento e(*esocial, dados->TOLV.connection());
        e.empresa = 1;
        e.verProc = QStringLiteral("02_05_00");
        e.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        e.valida = validaContando();
        e.consulta = consultaDaTela();
        return e;
    }
    int validacoes = 0;
    std::function<bool()> validaContando()
    {
        return [this] { return ++validacoes > 0; };
    }
    // A work accident of 03/2026 with a medical certificate, stored assignment and union
    // data (never written: their keys stay empty).
    int acidenteDeTrabalho()
    {
        const int c = afastamento(7, "032026", "2026-03-16", "01");
        exec(QStringLiteral("UPDATE S_2230 SET COD_MOTIV = '2', TIPO_AFT = 'S', OBSERVACAO = 'Queda na obra, mão direita', "
                            "COD_CID = 'S62', QUANT_AFT = 20, CNPJ_ORGAO = '11222333000181', ONUS_ORGAO = '1', "
                            "CNPJ_SIND = '33444555000166', ONUS_REM = '2' WHERE CODIGO = ?"),
             {c});
        return c;
    }
};

QByteArray s2230(const AfastamentoS2230 &a)
{
    PastaTroca t;
    ArquivoEvento arq;
    EXPECT_TRUE(arq.abre(t.pasta(), QStringLiteral("S2230")));
    gravaS2230(arq, a);
    EXPECT_TRUE(arq.fecha());
    return t.le(QStringLiteral("S2230.INI"));
}

} // namespace

TEST_F(Afastamento, ArquivoDoAfastamentoPorAcidente)
{
    const int c = acidenteDeTrabalho();
    EnvioAfastamento e = envio();
    e.indRetif = 2;  // "Alteração"
    ASSERT_TRUE(e.gera(c).enviado);
    EXPECT_TRUE(confereGolden(QStringLiteral("S2230_afastamento.INI"), ultimoEvento));
}

TEST_F(Afastamento, CategoriaSoSemMatriculaEForaDasFerias)
{
    // The layout in force names the worker by CPF and registration; the category goes only
    // without a registration (and a vacation has none to give).
    struct Caso {
        const char *motivo;
        bool matricula;
        const char *categoria;  // the key line; empty: no category
    } casos[] = {{"01", true, ""}, {"01", false, "codCateg=101\r\n"}, {"03", false, "codCateg=101\r\n"},
                 {"15", false, ""}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(std::string(k.motivo) + (k.matricula ? " with registration" : " without registration"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_108 = ? WHERE CODIGO = 7"),
             {k.matricula ? QVariant(QStringLiteral("MAT0007")) : QVariant()});
        LeituraS2230 l;
        ASSERT_TRUE(leAfastamentoS2230(dados->TOLV.connection(), 1, afastamento(7, "042026", "2026-04-01", k.motivo), l));
        const QByteArray f = s2230(l.evento);
        EXPECT_EQ(f.contains("codCateg"), *k.categoria != 0) << f.constData();
        if (*k.categoria)
            EXPECT_TRUE(f.contains(QByteArray(k.categoria))) << f.constData();
        EXPECT_EQ(f.contains("matricula=MAT0007\r\n"), k.matricula) << f.constData();
        for (const char *fora : {"fimAfastamento", "infoAtestado", "emitente", "infoCessao", "nisTrab"})
            EXPECT_FALSE(f.contains(fora)) << fora;
    }
}

TEST_F(Afastamento, MotivoRepetidoNoMes)
{
    auto &c = dados->TOLV.connection();
    const int propria = afastamento(7, "032026", "2026-03-16", "01");
    afastamento(8, "052026", "2026-05-02", "03", 2);  // another company's leave of employee 8
    struct Caso {
        const char *nome;
        int matFun;
        const char *mes, *motivo;
        int codigoProprio;
        bool repetido;
    } casos[] = {
        {"mesmo funcionário, mês e motivo", 7, "032026", "01", 0, true},
        {"o próprio afastamento ao ser alterado", 7, "032026", "01", propria, false},
        {"outro mês", 7, "042026", "01", 0, false},
        {"outro motivo no mês", 7, "032026", "03", 0, false},
        {"outro funcionário", 8, "032026", "01", 0, false},
        {"afastamento de outra empresa", 8, "052026", "03", 0, false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        EXPECT_EQ(afastamentoRepetido(c, 1, k.matFun, QString::fromLatin1(k.mes), QString::fromLatin1(k.motivo),
                                      k.codigoProprio),
                  k.repetido);
    }
}

TEST_F(Afastamento, ObrigatoriosRecusadosNomeandoFuncionarioECampo)
{
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_108 = NULL WHERE CODIGO = 8"));
    const int c = exec(QStringLiteral("INSERT INTO S_2230 (MATFUN, EMPRESA, MESANO) VALUES (8, 1, '032026') "
                                      "RETURNING CODIGO"))
                      .rows[0][0]
                      .toInt();
    const ResultadoAfastamento r = envio().gera(c);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Afastamento (S-2230) do funcionário 8 - BRUNO D'ÁVILA não enviado: preencha "
                                       "Matrícula eSocial do funcionário, Dt. Afastamento, Motivo do Afastamento."));
    EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
    EXPECT_EQ(validacoes, 0);
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_EQ(logRows(QStringLiteral("S-2230")), 0);
}

TEST_F(Afastamento, EnvioRegistradoEConsultaMarcaAceito)
{
    const int c = acidenteDeTrabalho();
    EnvioAfastamento e = envio();
    ASSERT_TRUE(e.gera(c).enviado);
    EXPECT_EQ(validacoes, 1);
    const auto log = exec(QStringLiteral("SELECT ARQUIVO, MESANO, MATFUN, PROTOCOLO FROM ES_CONTROLE"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][0].toString().trimmed(), QStringLiteral("S-2230"));
    EXPECT_EQ(log.rows[0][1].toString(), QStringLiteral("032026"));
    EXPECT_EQ(log.rows[0][2].toInt(), 7);
    EXPECT_FALSE(log.rows[0][3].toString().isEmpty());
    EXPECT_EQ(coluna("S_2230", "SIT_ES", c), QStringLiteral("0"));  // a send alone does not accept it

    historico(QStringLiteral("S-2230"));
    consultaResponde(QString());  // still being processed: no receipt
    EXPECT_FALSE(e.consultaLinha(c).aceito);
    EXPECT_EQ(coluna("S_2230", "SIT_ES", c), QStringLiteral("0"));

    consultaResponde(QStringLiteral("1.1.0000000000000002230"));
    EXPECT_TRUE(e.consultaLinha(c).aceito);
    EXPECT_EQ(coluna("S_2230", "SIT_ES", c), QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RECIBO FROM ES_CONTROLE")).toString(), QStringLiteral("1.1.0000000000000002230"));

    prompter->clear();
    const ResultadoAfastamento outra = e.gera(c);
    EXPECT_FALSE(outra.enviado);
    EXPECT_EQ(outra.motivo, QStringLiteral("Afastamento (S-2230) do funcionário 7 - ANA PAULA SANTOS não enviado: o "
                                           "afastamento já foi aceito pelo eSocial."));
    EXPECT_EQ(logRows(QStringLiteral("S-2230")), 1);
}

TEST_F(Afastamento, ReciboEAceiteNumaSoTransacao)
{
    const int c = acidenteDeTrabalho();
    ASSERT_TRUE(envio().gera(c).enviado);
    historico(QStringLiteral("S-2230"));
    // The leave's row is written, then the log row's write fails: neither stays.
    consultaResponde(QStringLiteral("1.1.99"));
    EXPECT_THROW(tela->ConsultaProtocolo([&](db::Connection &conn) {
        conn.execute(QStringLiteral("update S_2230 set SIT_ES = '1' where CODIGO = ?"), {c});
        throw db::DbError(QStringLiteral("falha simulada"));
    }),
                 db::DbError);
    EXPECT_EQ(coluna("S_2230", "SIT_ES", c), QStringLiteral("0"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT RECIBO FROM ES_CONTROLE")).isNull());
    EXPECT_EQ(esocial->Controle_CDS->changeCount(), 0);
}

// The page's "Excluir": the S-3000 of the accepted leave of the history row (the worker, no
// payroll period), logged with the excluded event; refused, nothing written, while the row
// has no receipt or is another event's.
TEST_F(Afastamento, ExclusaoDoAfastamentoAceitoPeloHistorico)
{
    const int c = acidenteDeTrabalho();
    ASSERT_TRUE(envio().gera(c).enviado);
    historico(QStringLiteral("S-2230"));
    auto exclui = [&](const QStringList &eventos) {
        return excluiEventoTrabalhador(*esocial, dados->TOLV.connection(),
                                       enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo), validaContando(), 1,
                                       QStringLiteral("02_05_00"), eventos);
    };
    struct Recusa {
        const char *caso;
        QStringList eventos;
        const char *mensagem;
    };
    const Recusa recusas[] = {
        {"sem recibo", {QStringLiteral("S-2230")},
         "Exclusão (S-3000) não enviada: o envio do S-2230 do funcionário 7 ainda não tem recibo (consulte o "
         "protocolo antes)."},
        {"outro evento", {QStringLiteral("S-2220")},
         "Exclusão (S-3000) não enviada: a linha escolhida do histórico é um envio S-2230, não S-2220."},
    };
    arquivoEvento = QStringLiteral("S3000.INI");
    for (const Recusa &r : recusas) {
        prompter->clear();
        const ResultadoExclusaoTrabalhador res = exclui(r.eventos);
        EXPECT_FALSE(res.enviado) << r.caso;
        EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8(r.mensagem)}) << r.caso;
        EXPECT_FALSE(troca.tem(QStringLiteral("S3000.INI"))) << r.caso;
        EXPECT_EQ(logRows(QStringLiteral("S-3000")), 0) << r.caso;
    }

    arquivoEvento = QStringLiteral("S2230.INI");
    consultaResponde(QStringLiteral("1.1.0000000000000002230"));
    ASSERT_TRUE(envio().consultaLinha(c).aceito);
    historico(QStringLiteral("S-2230"));
    arquivoEvento = QStringLiteral("S3000.INI");
    prompter->clear();
    const int antes = validacoes;
    ASSERT_TRUE(exclui({QStringLiteral("S-2230")}).enviado)
        << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(validacoes, antes + 1);
    EXPECT_TRUE(confereGolden(QStringLiteral("S3000_afastamento.INI"), ultimoEvento));
    const auto log = exec(QStringLiteral("SELECT EVENTO, MESANO, MATFUN FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000'"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][0].toString().trimmed(), QStringLiteral("S-2230"));
    EXPECT_EQ(log.rows[0][1].toString(), QStringLiteral("032026"));
    EXPECT_EQ(log.rows[0][2].toInt(), 7);
    EXPECT_EQ(coluna("S_2230", "SIT_ES", c), QStringLiteral("1")) << "known only by the exclusion's consult";
}

// The company's CNPJ and the worker's CPF are checked before the leave is written: a wrong
// check digit and a number of one repeated digit alike, named with the employee, nothing
// written, validated nor logged.
TEST_F(Afastamento, NumerosDeDocumentoConferidosAntesDeGravar)
{
    struct Caso {
        const char *sql;
        const char *falta;
    };
    const Caso casos[] = {
        {"UPDATE EMPRESA SET CNPJ = '12345678000190' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado)"},
        {"UPDATE EMPRESA SET CNPJ = '11111111111111' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 11111111111111, tem dígito verificador errado)"},
        {"UPDATE EMPRESA SET CNPJ = '1122233300018' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 1122233300018, tem dígito verificador errado)"},
        {"UPDATE FUNCIONARIOS SET CPF = '99999999999' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 99999999999, tem dígito verificador errado)"},
        {"UPDATE FUNCIONARIOS SET CPF = '31847620517' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 31847620517, tem dígito verificador errado)"},
    };
    const int c = acidenteDeTrabalho();
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.sql);
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000181' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '31847620507' WHERE CODIGO = 7"));
        exec(QString::fromUtf8(k.sql));
        prompter->clear();
        const ResultadoAfastamento r = envio().gera(c);
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.motivo, QStringLiteral("Afastamento (S-2230) do funcionário 7 - ANA PAULA SANTOS não enviado: "
                                           "preencha ")
                                + QString::fromUtf8(k.falta) + QLatin1Char('.'));
        EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
        EXPECT_EQ(validacoes, 0);
        EXPECT_FALSE(troca.tem(QStringLiteral("S2230.INI")));
        EXPECT_EQ(logRows(QStringLiteral("S-2230")), 0);
    }
}
