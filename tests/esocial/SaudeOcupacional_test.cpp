// The occupational-health events: the ASO (S-2220) and the work accident (S-2210) files
// byte for byte, the council codes, the sends refused naming the employee and the fields,
// the accident's protocol written with its log row, and the consults that mark a record
// accepted with the log row's receipt.
#include "AfastamentoFixture.h"
#include "Golden.h"
#include "esocial/SaudeOcupacional.h"
#include "esocial/screens/CadMed.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// Drives the sending and the consulting of the health events against the fixture's database and
// exchange folder. A test inserts a record with aso() or acidente(), sends it through an
// EnvioSaude built by envio(), then checks the returned result, the event file, the log rows and
// the record's own columns. The state lives in the database, so a record sent by one EnvioSaude
// can be followed by another. SetUp must have created the doctors before a record is inserted, and
// a consult needs its history and answer prepared first.
class Saude : public AfastamentoFixture {
protected:
    // Codes of the two doctors, filled by SetUp. Zero means no doctor: exame() stores it as NULL.
    int drAso = 0, drPcmso = 0;

    void SetUp() override
    {
        // This override replaces the base's SetUp, so without the explicit call the fixture's own
        // preparation would not run.
        AfastamentoFixture::SetUp();
        drAso = medico("JOSÉ CARLOS MÉDICO", "0", "123456", "SP");
        // The document-number test finds this doctor by NOME; with another name here its UPDATE
        // would match no row and the expected refusal would not come.
        drPcmso = medico("MARIA PCMSO", "0", "654321", "RJ");
    }
    EnvioSaude envio()
    {
        // Returned by value but built over the fixture's esocial and connection, so it must not
        // outlive the test.
        EnvioSaude e(*esocial, dados->TOLV.connection());
        e.empresa = 1;
        e.verProc = QStringLiteral("02_05_00");
        e.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        e.consulta = consultaDaTela();
        return e;
    }
    // A periodic ASO of 10/03/2026, fit, with an audiometry and a blood count.
    int aso(int matfun = 7)
    {
        // SIT_ES starts at '0', and an accepted consult turns it into '1'. RETURNING hands back
        // the generated key, which the exam rows need as ID_S2220.
        const int c = exec(QStringLiteral("INSERT INTO S_2220 (MATFUN, EMPRESA, TIPO, DATA_ASO, RESULTADO, SIT_ES) "
                                          "VALUES (?, 1, '1', '2026-03-10', 'A', '0') RETURNING CODIGO"),
                           {matfun})
                          .rows[0][0]
                          .toInt();
        exame(c, "2026-03-09", "0281", "Audiometria tonal, orelhas sem alteração", "2", "1", drAso, drPcmso);
        // This exam has neither doctors nor observation, so the ASO still goes out when only one
        // of its exams names the doctors.
        exame(c, "2026-03-08", "0693", "", "1", "1", 0, 0);
        return c;
    }
    void exame(int aso, const char *data, const char *proc, const char *obs, const char *ordem, const char *ind,
               int medAso, int medPcmso)
    {
        // The observation is read as UTF-8 because it carries accents; the other texts are plain
        // ASCII. A doctor code of 0 becomes a null QVariant, so the column holds NULL and not a
        // code that matches no doctor.
        exec(QStringLiteral("INSERT INTO S_2220EXAMES (ID_S2220, DATA, COD_PROC, OBSERVACAO, ORDEM, IND_RESULT, "
                            "MEDICO_ASO, MEDICO_PCMSO) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
             {aso, QDate::fromString(QString::fromLatin1(data), Qt::ISODate), QString::fromLatin1(proc),
              QString::fromUtf8(obs), QString::fromLatin1(ordem), QString::fromLatin1(ind),
              medAso ? QVariant(medAso) : QVariant(), medPcmso ? QVariant(medPcmso) : QVariant()});
    }
    // A typical accident of 16/03/2026 at 09:30 after 2h30 of work, at the employer's.
    int acidente(int matfun = 7)
    {
        // Complete enough to be sent as it stands; a test of a refusal starts from here and spoils
        // single columns. TIPO_CAT '1' with OBITO 'N' is what lets the row do without an origin
        // receipt and a date of death, neither of which is inserted.
        return exec(QStringLiteral(
                        "INSERT INTO S_2210 (MATFUN, EMPRESA, DATA_ACIDENTE, TIPO_ACIDENTE, HORA_ACIDENTE, ANTES_ACIDENTE, "
                        "TIPO_CAT, OBITO, COMUNIC_AP, COD_ACIDENTE, EMITIDA_POR, LOCAL_ACIDENTE, DESC_LOCAL, TIPO_LOG, "
                        "LOGRADOURO, NUMERO, BAIRRO, CEP_LOCAL, COD_IBGE, UF_LOCAL, TIPO_INSC, INSCRICAO, COD_PARTE, "
                        "PARTE_ATINGIDA, AGENTE_CAUSADOR, CNES, DATA_ATEND, HORA_ATEND, INDIC_INTERN, DURACAO, "
                        "IND_AFAST, COD_LESAO, DESC_LESAO, DIAGNOSTICO, COD_CID, OBS_MEDICO, COD_MEDICO, SIT_ES, OBS_CAT) "
                        "VALUES (?, 1, '2026-03-16', '1001', '09:30:00', '02:30:00', '1', 'N', 'N', '200004300', '1', "
                        "'1', 'Galpão de montagem', 'R', 'RUA DAS FLORES', '120', 'CENTRO', '01001000', '3550308', "
                        "'SP', '1', '11222333000181', '753030000', '2', '302010300', '1234567', '2026-03-16', "
                        "'10:15:00', 'N', 15, 'S', '702000000', 'Corte na mão', 'Ferimento corto-contuso', 'S61', "
                        "'Sutura realizada', ?, '0', 'Máquina sem proteção') RETURNING CODIGO"),
                    {matfun, drAso})
            .rows[0][0]
            .toInt();
    }
};

} // namespace

TEST_F(Saude, ArquivoDoAso)
{
    arquivoEvento = QStringLiteral("S2220.INI");
    // ASSERT and not EXPECT: after a refused send there would be no event file to compare.
    ASSERT_TRUE(envio().monitoramento(aso()).enviado);
    // The expected file depends on the rows aso() and SetUp insert, so a changed date, text or
    // doctor there calls for a new golden file.
    EXPECT_TRUE(confereGolden(QStringLiteral("S2220_aso.INI"), ultimoEvento));
}

TEST_F(Saude, ArquivoDaCat)
{
    arquivoEvento = QStringLiteral("S2210.INI");
    ASSERT_TRUE(envio().acidente(acidente()).enviado);
    EXPECT_TRUE(confereGolden(QStringLiteral("S2210_acidente.INI"), ultimoEvento));
}

TEST(CodigosSaude, OrgaoDeClasseEResultado)
{
    EXPECT_EQ(codigoOrgaoClasse(QStringLiteral("0")), QStringLiteral("1"));  // CRM
    EXPECT_EQ(codigoOrgaoClasse(QStringLiteral("1")), QStringLiteral("2"));  // CRO
    EXPECT_EQ(codigoOrgaoClasse(QStringLiteral("2")), QStringLiteral("3"));  // RMS
    // A missing council stays empty and does not fall back to the first code, so it can still be
    // told from CRM.
    EXPECT_EQ(codigoOrgaoClasse(QString()), QString());
    EXPECT_EQ(resultadoAso(QStringLiteral("A")), QStringLiteral("1"));
    EXPECT_EQ(resultadoAso(QStringLiteral("I")), QStringLiteral("2"));
    EXPECT_EQ(resultadoAso(QString()), QString());
}

TEST(CadastroProfissionais, RecusaDoQueFalta)
{
    EXPECT_EQ(recusaProfissional(QStringLiteral("ANA"), QStringLiteral("52998224725"), QStringLiteral("0"),
                                 QStringLiteral("123"), QStringLiteral("SP")),
              QString());
    // The CPF is empty here too, yet the message doesn't ask for it: it is optional and checked
    // only when given. The missing fields come together in one message, in a fixed order.
    EXPECT_EQ(recusaProfissional(QString(), QString(), QString(), QString(), QString()),
              QStringLiteral("Preencha: Nome do Profissional, Orgão Classe, Nº Inscrição, UF da inscrição."));
    // The first nine digits give 25 as check digits: the weighted sum is 295, the remainder by 11
    // is 9, and 11 - 9 = 2; the second works out to 5. Ending in 00, the number is refused.
    EXPECT_EQ(recusaProfissional(QStringLiteral("ANA"), QStringLiteral("52998224700"), QStringLiteral("0"),
                                 QStringLiteral("123"), QStringLiteral("SP")),
              QStringLiteral("CPF do profissional inválido."));
}

TEST_F(Saude, AsoIncompletoRecusadoNomeandoFuncionarioECampos)
{
    const int vazio = exec(QStringLiteral("INSERT INTO S_2220 (MATFUN, EMPRESA, SIT_ES) VALUES (8, 1, '0') "
                                          "RETURNING CODIGO"))
                          .rows[0][0]
                          .toInt();
    // An exam with no procedure and no doctors, so the refusal has to name the exam by its
    // position as well as the missing doctor.
    exame(vazio, "2026-03-09", "", "", "1", "1", 0, 0);
    const ResultadoSaude r = envio().monitoramento(vazio);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Monitoramento da saúde (S-2220) do funcionário 8 - BRUNO D'ÁVILA não enviado: "
                                       "preencha Tipo de Exame ocupacional, Data do ASO, Resultado, Procedimento "
                                       "Diagnóstico do exame 1, Médico emitente ASO (nome, Nº Inscrição e UF)."));
    // The user sees exactly one message, with the same text the caller gets in motivo.
    EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_EQ(logRows(QStringLiteral("S-2220")), 0);
}

TEST_F(Saude, CatIncompletaRecusada)
{
    const int c = acidente(8);
    // Two of the four gaps come from conditions: type '3' demands the origin receipt and OBITO 'S'
    // the date of death, both left blank by acidente(). The other two are columns cleared
    // directly.
    exec(QStringLiteral("UPDATE S_2210 SET TIPO_CAT = '3', OBITO = 'S', COD_CID = NULL, COD_MEDICO = NULL WHERE CODIGO = ?"),
         {c});
    const ResultadoSaude r = envio().acidente(c);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.motivo, QStringLiteral("Comunicação de acidente (S-2210) do funcionário 8 - BRUNO D'ÁVILA não enviado: "
                                       "preencha Data do Óbito, CID, Médico emitente do atestado, Recibo da CAT de "
                                       "origem."));
    EXPECT_EQ(logRows(QStringLiteral("S-2210")), 0);
    // coluna() shows an SQL NULL as "<null>", so this also tells a column never written from one
    // written empty.
    EXPECT_EQ(coluna("S_2210", "PROTOCOLO", c), QStringLiteral("<null>"));
}

TEST_F(Saude, CatEnviadaGuardaProtocoloEConsultaOAceita)
{
    const int c = acidente();
    EnvioSaude e = envio();
    ASSERT_TRUE(e.acidente(c).enviado);
    const QString protocolo = scalar(QStringLiteral("SELECT PROTOCOLO FROM ES_CONTROLE WHERE ARQUIVO = 'S-2210'")).toString();
    EXPECT_FALSE(protocolo.isEmpty());
    // The record and the log row must hold the same protocol.
    EXPECT_EQ(coluna("S_2210", "PROTOCOLO", c), protocolo);
    // Month and year together, 032026 for the accident of 16/03/2026. The query has no filter and
    // relies on this send having logged the only row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MESANO FROM ES_CONTROLE")).toString(), QStringLiteral("032026"));

    historico(QStringLiteral("S-2210"));
    consultaResponde(QStringLiteral("1.1.0000000000000002210"));
    EXPECT_TRUE(e.consultaAcidente(c).aceito);
    EXPECT_EQ(coluna("S_2210", "SIT_ES", c), QStringLiteral("1"));
    EXPECT_EQ(coluna("S_2210", "RECIBO", c), QStringLiteral("1.1.0000000000000002210"));

    // Drops earlier messages, since the check below reads the first one.
    prompter->clear();
    // SIT_ES is '1' by now, and that blocks a second send of the same record.
    EXPECT_FALSE(e.acidente(c).enviado);
    // value(0) gives an empty string when no message was shown, so the check fails cleanly without
    // reading outside the list.
    EXPECT_TRUE(prompter->messages().value(0).endsWith(QStringLiteral("o evento já foi aceito pelo eSocial.")));
}

TEST_F(Saude, AsoAceitoPelaConsulta)
{
    const int c = aso();
    EnvioSaude e = envio();
    ASSERT_TRUE(e.monitoramento(c).enviado);
    // Sending alone does not accept the record; the status changes only after the consult.
    EXPECT_EQ(coluna("S_2220", "SIT_ES", c), QStringLiteral("0"));
    historico(QStringLiteral("S-2220"));
    consultaResponde(QStringLiteral("1.1.0000000000000002220"));
    EXPECT_TRUE(e.consultaMonitoramento(c).aceito);
    EXPECT_EQ(coluna("S_2220", "SIT_ES", c), QStringLiteral("1"));
}

TEST_F(Saude, ProtocoloDaCatERegistroSaoUmSo)
{
    // The accident's protocol is written, then its write fails: neither the protocol nor
    // the log row stays, and no log row is left pending for a later save.
    const int c = acidente();
    EXPECT_THROW(gravaControleJunto(*esocial, QStringLiteral("032026"), QString(), QStringLiteral("S-2210"),
                                    QStringLiteral("9.9"), QString(), 7,
                                    [&](db::Connection &conn) {
                                        // Runs on the connection handed to the callback, so the
                                        // update belongs to the same transaction as the log row
                                        // and is undone with it.
                                        conn.execute(QStringLiteral("update S_2210 set PROTOCOLO = '9.9' where "
                                                                    "CODIGO = ?"),
                                                     {c});
                                        // Thrown after the update, so that there is a written
                                        // protocol to roll back.
                                        throw db::DbError(QStringLiteral("falha simulada"));
                                    }),
                 db::DbError);
    EXPECT_EQ(coluna("S_2210", "PROTOCOLO", c), QStringLiteral("<null>"));
    EXPECT_EQ(logRows(QStringLiteral("S-2210")), 0);
    // A row still pending in the dataset would be written by the next save, even though the
    // database itself looks untouched.
    EXPECT_EQ(esocial->Controle_CDS->changeCount(), 0);
    // Written together when nothing fails.
    gravaControleJunto(*esocial, QStringLiteral("032026"), QString(), QStringLiteral("S-2210"), QStringLiteral("9.9"),
                       QString(), 7, [&](db::Connection &conn) {
                           // The same values as in the failed call, which shows that the failure
                           // left nothing behind to hinder a retry.
                           conn.execute(QStringLiteral("update S_2210 set PROTOCOLO = '9.9' where CODIGO = ?"), {c});
                       });
    EXPECT_EQ(coluna("S_2210", "PROTOCOLO", c), QStringLiteral("9.9"));
    EXPECT_EQ(logRows(QStringLiteral("S-2210")), 1);
}

// The numbers the health events carry are checked before anything is written: the
// company's CNPJ and the worker's CPF in both, the programme doctor's CPF in the ASO, the
// place's CNPJ in the accident; a wrong check digit and one repeated digit alike, named
// with the employee, nothing written nor logged.
TEST_F(Saude, NumerosDeDocumentoConferidosAntesDeGravar)
{
    struct Caso {
        const char *sql;
        const char *falta;
        bool aso, cat;  // the events refused
    };
    // Each row spoils one number. A false flag means the event doesn't carry that number and must
    // still be sent. The CPF 31847620570 is the good 31847620507 with its last two digits swapped.
    // The all-zero CPF satisfies the check-digit sum, 0 giving 0, so only a rule against repeated
    // digits can refuse it.
    const Caso casos[] = {
        {"UPDATE EMPRESA SET CNPJ = '12345678000190' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado)", true, true},
        {"UPDATE EMPRESA SET CNPJ = '77777777777777' WHERE CODIGO = 1",
         "CNPJ da empresa válido (o informado, 77777777777777, tem dígito verificador errado)", true, true},
        {"UPDATE FUNCIONARIOS SET CPF = '00000000000' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 00000000000, tem dígito verificador errado)", true, true},
        {"UPDATE FUNCIONARIOS SET CPF = '31847620570' WHERE CODIGO = 7",
         "CPF do funcionário válido (o informado, 31847620570, tem dígito verificador errado)", true, true},
        {"UPDATE MEDICOS SET CPF = '52998224700' WHERE NOME = 'MARIA PCMSO'",
         "CPF do médico responsável pelo PCMSO válido (o informado, 52998224700, tem dígito verificador errado)", true,
         false},
        {"UPDATE S_2210 SET INSCRICAO = '11222333000180'",
         "CNPJ do local do acidente válido (o informado, 11222333000180, tem dígito verificador errado)", false, true},
    };
    // Inserted once and reused by all the cases, which is why a successful send has to be undone
    // below.
    const int asoOk = aso(), catOk = acidente();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        // Puts back the good numbers before each case, so the refusal names a single fault. The
        // doctors' CPF goes back to NULL, which the send accepts.
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000181' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '31847620507' WHERE CODIGO = 7"));
        exec(QStringLiteral("UPDATE MEDICOS SET CPF = NULL"));
        exec(QStringLiteral("UPDATE S_2210 SET INSCRICAO = '11222333000181'"));
        exec(QString::fromUtf8(c.sql));
        // The loop variable hides the fixture's acidente() in here, so the accident record has to
        // be created before the loop.
        for (const bool acidente : {false, true}) {
            const QString evento = acidente ? QStringLiteral("S-2210") : QStringLiteral("S-2220");
            // The event name without its hyphen: "S-2210" gives "S2210.INI".
            arquivoEvento = QString(evento).remove(QLatin1Char('-')) + QStringLiteral(".INI");
            // A file left by an earlier successful send would make the check that nothing was
            // written fail.
            QFile::remove(troca.arq(arquivoEvento));
            prompter->clear();
            // Cases that were sent have already logged rows, so a refusal is measured against this
            // count and not against zero.
            const int antes = logRows(evento);
            const ResultadoSaude r = acidente ? envio().acidente(catOk) : envio().monitoramento(asoOk);
            if (!(acidente ? c.cat : c.aso)) {
                // (sent: the record is put back to be sent again)
                EXPECT_TRUE(r.enviado) << evento.toStdString() << ": " << r.motivo.toStdString();
                // Needs no WHERE, as each table holds just the one record in this test.
                exec(QStringLiteral("UPDATE %1 SET SIT_ES = '0'").arg(acidente ? QStringLiteral("S_2210")
                                                                             : QStringLiteral("S_2220")));
                continue;
            }
            EXPECT_FALSE(r.enviado) << evento.toStdString();
            EXPECT_EQ(r.motivo, (acidente ? QStringLiteral("Comunicação de acidente (S-2210)")
                                          : QStringLiteral("Monitoramento da saúde (S-2220)"))
                                    + QStringLiteral(" do funcionário 7 - ANA PAULA SANTOS não enviado: preencha ")
                                    + QString::fromUtf8(c.falta) + QLatin1Char('.'));
            EXPECT_FALSE(troca.tem(arquivoEvento));
            EXPECT_EQ(logRows(evento), antes);
        }
    }
}
