// The work-environment conditions event (S-2240) of an employee's risk period: the file
// byte for byte and valid against the official schema, the period marked sent with its log
// row and never sent twice as an original, the incomplete registries refused naming the
// field with nothing written, the casual worker's closing date and the "no harmful agent"
// code, and the exclusion (S-3000) of the event accepted.
#include "AfastamentoFixture.h"
#include "CondicaoAmbientalFixture.h"
#include "Golden.h"
#include "XsdESocial.h"
#include "esocial/EnvioExclusao.h"
#include "esocial/SaudeOcupacional.h"

#include <QTemporaryDir>

#include <functional>

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

// The schema object is a function-local static, built on the first call and then shared by the
// tests of the program, so ZUZAZ_LAYOUT_DIR is read into it once. It is handed out const: valida()
// returns the list of errors, where an empty list means valid, and xml() gives the text printed
// when an expectation fails.
const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

// The tests on this fixture pair two helpers: periodo() stores a complete risk period and returns
// its key, and envio() builds the sender that takes that key. A test damages the stored rows
// between the two calls to see what the sender answers.
class CondicoesAmbientais : public AfastamentoFixture {
protected:
    // The base SetUp goes first because the update below already works on the database the base
    // fixture provides.
    void SetUp() override
    {
        AfastamentoFixture::SetUp();
        // A CNPJ with its check digits: eSocial refuses any other.
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO = 1"));
        // Names the event file the fixture looks at. A test that goes on to send another event has
        // to reassign it before that send, as the exclusion test does with S3000.INI; otherwise
        // ultimoEvento would not hold the event under test.
        arquivoEvento = QStringLiteral("S2240.INI");
    }
    // Builds a new sender on each call, so nothing set for one send leaks into the next. indRetif
    // is 1 for an original and 2 for a rectification, which also needs a receipt passed to
    // condicaoAmbiental().
    EnvioSaude envio(int indRetif = 1)
    {
        EnvioSaude e(*esocial, dados->TOLV.connection());
        e.empresa = 1;
        e.indRetif = indRetif;
        e.verProc = QStringLiteral("02_05_00");
        e.envia = enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo);
        // This hook answers yes every time, so a refusal seen in these tests comes from the
        // sender's other checks. Validity against the schema is tested separately, through xsd().
        e.valida = [] { return true; };
        return e;
    }
    // Each call inserts another period, by default for employee 7, and returns its CODIGO. It
    // doesn't reuse or replace an earlier one, so a test that loops has to delete what it created.
    int periodo(int matfun = 7) { return periodoRiscoCompleto(dados->TOLV.connection(), matfun); }
};

// Writes a condition straight to a file and returns its bytes, without going through faltasS2240
// or the sender. That is what lets a test show the schema a condition the check would have
// refused. A failure to open, close or read the file gives an empty array, not an error.
QByteArray escrito(const CondicaoS2240 &c)
{
    // The folder is deleted when this object goes out of scope, so the content is read in full
    // before the function returns.
    QTemporaryDir d;
    ArquivoEvento arq;
    if (!arq.abreCaminho(d.filePath(QStringLiteral("S2240.INI"))))
        return {};
    gravaS2240(arq, c);
    // The writer must be closed before the file is opened again for reading, so that what it wrote
    // is complete on disk; a failed close is treated as no file at all.
    if (!arq.fecha())
        return {};
    QFile f(d.filePath(QStringLiteral("S2240.INI")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST_F(CondicoesAmbientais, ArquivoDoPeriodoValidoNoEsquemaEPeriodoMarcadoEnviado)
{
    // One period goes through the whole test: sent as an original, refused as a second original,
    // refused as a rectification without a receipt, then accepted with one. The steps depend on
    // each other in this order, since the later ones need the period already marked as sent.
    const int p = periodo();
    ASSERT_TRUE(envio().condicaoAmbiental(p).enviado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(confereGolden(QStringLiteral("S2240_condicoes.INI"), ultimoEvento));
    EXPECT_EQ(xsd().valida(ultimoEvento), QStringList()) << xsd().xml(ultimoEvento).toStdString();
    // SIT_ES is null while the period is unsent, which the refusal test below checks, and becomes
    // A once the event has gone out.
    EXPECT_EQ(coluna("ES_2240", "SIT_ES", p), QStringLiteral("A"));
    const auto log = exec(QStringLiteral("SELECT MESANO, MATFUN FROM ES_CONTROLE WHERE ARQUIVO = 'S-2240'"));
    ASSERT_EQ(log.rows.size(), 1u);
    // The log's month comes from the start of the period, not from the day of sending: DATA_INI
    // 2026-03-02 gives 032026.
    EXPECT_EQ(log.rows[0][0].toString(), QStringLiteral("032026"));
    EXPECT_EQ(log.rows[0][1].toInt(), 7);

    // Sent: a second original is refused, nothing written; the period to send is none.
    QFile::remove(troca.arq(QStringLiteral("S2240.INI")));
    prompter->clear();
    const ResultadoSaude r = envio().condicaoAmbiental(p);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Condições ambientais do trabalho (S-2240) do funcionário 7 - ANA PAULA SANTOS "
                                         "não enviado: o período de 02/03/2026 já foi enviado ao eSocial (para "
                                         "corrigi-lo, escolha Retificação).")});
    // The file of the first send was removed beforehand, so finding none here proves that the
    // refused attempt wrote nothing. The log still holding a single row shows the same for the
    // database.
    EXPECT_FALSE(troca.tem(QStringLiteral("S2240.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-2240")), 1);
    // With false the lookup wants a period still to be sent, and 0 means there is none; with true
    // it also finds the one already sent.
    EXPECT_EQ(periodoS2240(dados->TOLV.connection(), 1, 7, false), 0);
    EXPECT_EQ(periodoS2240(dados->TOLV.connection(), 1, 7, true), p);
    EXPECT_EQ(periodoS2240(dados->TOLV.connection(), 2, 7, true), 0) << "another company's employee 7";

    // A rectification needs the receipt of the event it corrects.
    prompter->clear();
    EXPECT_FALSE(envio(2).condicaoAmbiental(p).enviado);
    EXPECT_TRUE(prompter->messages().value(0).endsWith(
        QStringLiteral("preencha o recibo do S-2240 a retificar (escolha-o no histórico).")));
    ASSERT_TRUE(envio(2).condicaoAmbiental(p, QStringLiteral("1.1.0000000000000002240")).enviado);
    EXPECT_TRUE(ultimoEvento.contains("indRetif=2\r\nnrRecibo=1.1.0000000000000002240\r\n"));
    EXPECT_EQ(xsd().valida(ultimoEvento), QStringList());
}

// Each registry lacks one thing the layout wants: refused naming the employee and the
// field, nothing written or logged, the period still to be sent.
TEST_F(CondicoesAmbientais, RegistroIncompletoRecusadoNomeandoOCampo)
{
    // falta is the piece of the message between "preencha " and the final full stop, so each case
    // fixes the wording shown to the user as well as the refusal.
    struct Caso {
        const char *caso;
        const char *sql;  // "?" is the period
        const char *falta;
    };
    // Agent 1 is the noise (TP_AVAL 1) and agent 2 the silica (01.18.001, TP_AVAL 2), which
    // explains the numbers in the messages. Each statement needs exactly one "?", because the loop
    // binds the period to it; those on FUNCIONARIOS and EMPRESA use it up with "0 < ?". The "51
    // cas" case adds 49 certificates, CA 1001 to CA 1049, to the two of the fixture: 51 without a
    // repeat. 11111111111 satisfies the CPF arithmetic (54 mod 11 = 10, so digit 1; 65 mod 11 =
    // 10, so 1 again), so refusing it takes a rule beyond the sums.
    const Caso casos[] = {
        {"inicio", "UPDATE ES_2240 SET DATA_INI = NULL WHERE CODIGO = ?", "19-Data"},
        {"sem ambiente", "DELETE FROM ES_2240AMBIENTE WHERE ID_2240 = ?",
         "ao menos um ambiente em \"Ambientes do Período\""},
        {"local", "UPDATE ES_2240AMBIENTE SET LOCAL_AMB = NULL WHERE ID_2240 = ?", "Local do Ambiente (ambiente 1)"},
        {"inscricao", "UPDATE ES_2240AMBIENTE SET NR_INSC = '12345678000190' WHERE ID_2240 = ?",
         "Inscrição do Ambiente válida (ambiente 1)"},
        {"cno de 14", "UPDATE ES_2240AMBIENTE SET TP_INSC = '4' WHERE ID_2240 = ?",
         "Inscrição do Ambiente válida (ambiente 1)"},
        {"atividades", "UPDATE ES_2240AMBIENTE SET DESC_ATV = NULL WHERE ID_2240 = ?", "Descrição das Atividades"},
        {"sem agente", "DELETE FROM ES_2240AGENTE WHERE ID_2240 = ?",
         "ao menos um agente em \"Agentes Nocivos\" (09.01.001 quando não há exposição)"},
        {"codigo", "UPDATE ES_2240AGENTE SET COD_AGNOC = '2.1.1' WHERE ID_2240 = ? AND TP_AVAL = '1'",
         "Código do Agente (agente 1)"},
        {"medicao", "UPDATE ES_2240AGENTE SET INT_CONC = NULL, TEC_MEDICAO = NULL WHERE ID_2240 = ? AND TP_AVAL = '1'",
         "Intensidade/Concentração (agente 1), Técnica de Medição (agente 1)"},
        {"limite da silica medida", "UPDATE ES_2240AGENTE SET TP_AVAL = '1', INT_CONC = 0.1, UN_MED = '8', "
                                    "TEC_MEDICAO = 'NHO 08' WHERE ID_2240 = ? AND COD_AGNOC = '01.18.001'",
         "Limite de Tolerância (agente 2)"},
        {"descricao da silica", "UPDATE ES_2240AGENTE SET DSC_AGNOC = NULL WHERE ID_2240 = ? AND COD_AGNOC = '01.18.001'",
         "Descrição do Agente (agente 2)"},
        {"avaliacao", "UPDATE ES_2240AGENTE SET TP_AVAL = NULL WHERE ID_2240 = ? AND COD_AGNOC = '01.18.001'",
         "Tipo de Avaliação (agente 2)"},
        {"protecao", "UPDATE ES_2240AGENTE SET UTILIZ_EPC = NULL WHERE ID_2240 = ? AND COD_AGNOC = '01.18.001'",
         "Utiliza EPC (agente 2)"},
        {"ca do epi", "DELETE FROM ES_2240EPI WHERE ID_AGENTE IN (SELECT CODIGO FROM ES_2240AGENTE WHERE ID_2240 = ?)",
         "CA do EPI (agente 1)"},
        {"ca repetido", "INSERT INTO ES_2240EPI (ID_AGENTE, DOC_AVAL) SELECT CODIGO, 'CA 12345' FROM ES_2240AGENTE "
                        "WHERE ID_2240 = ? AND TP_AVAL = '1'",
         "CA do EPI CA 12345 uma só vez (agente 1)"},
        {"51 cas", "INSERT INTO ES_2240EPI (ID_AGENTE, DOC_AVAL) SELECT FIRST 49 a.CODIGO, 'CA ' || (1000 + "
                   "ROW_NUMBER() OVER ()) FROM RDB$TYPES t CROSS JOIN ES_2240AGENTE a WHERE a.ID_2240 = ? AND "
                   "a.TP_AVAL = '1'",
         "até 50 CAs do EPI (informados 51) (agente 1)"},
        {"processo de outro agente", "UPDATE ES_2240AGENTE SET NR_PROC_JUD = '12345678901234567' WHERE ID_2240 = ? "
                                     "AND TP_AVAL = '1'",
         "Nº do Processo Judicial só no agente 05.01.001 (agente 1)"},
        {"processo da decisao judicial", "UPDATE ES_2240AGENTE SET COD_AGNOC = '05.01.001' WHERE ID_2240 = ? AND "
                                         "COD_AGNOC = '01.18.001'",
         "Nº do Processo Judicial (agente 2)"},
        {"processo de 18 digitos", "UPDATE ES_2240AGENTE SET COD_AGNOC = '05.01.001', NR_PROC_JUD = "
                                   "'123456789012345678' WHERE ID_2240 = ? AND COD_AGNOC = '01.18.001'",
         "Nº do Processo Judicial com 17, 20 ou 21 dígitos (agente 2)"},
        {"ausencia com outros", "UPDATE ES_2240AGENTE SET COD_AGNOC = '09.01.001' WHERE ID_2240 = ? AND TP_AVAL = '2'",
         "só o agente 09.01.001 (ausência de agente nocivo) ou só os outros"},
        {"cpf do responsavel", "UPDATE ES_2240 SET CPF_RESP = '11111111111' WHERE CODIGO = ?",
         "CPF do Responsável válido (o informado, 11111111111, tem dígito verificador errado)"},
        {"orgao de classe", "UPDATE ES_2240 SET IDE_OC = NULL, NR_OC = NULL WHERE CODIGO = ?",
         "Órgão de Classe do Responsável, Nº Inscrição do Responsável"},
        {"sigla de outro orgao", "UPDATE ES_2240 SET IDE_OC = '9' WHERE CODIGO = ?", "Sigla do Órgão de Classe"},
        {"matricula", "UPDATE FUNCIONARIOS SET ES2200_108 = NULL WHERE CODIGO = 7 AND EMP = 1 AND 0 < ?",
         "Matrícula eSocial do funcionário"},
        {"cnpj da empresa", "UPDATE EMPRESA SET CNPJ = '00000000000000' WHERE CODIGO = 1 AND 0 < ?",
         "CNPJ da empresa válido (o informado, 00000000000000, tem dígito verificador errado)"},
    };
    // The company's CNPJ and the employee's registration are put back before each case, because
    // the last two cases change those shared rows and not just the period. Without this, a case
    // added after them would fail for two reasons and its message would no longer match.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO = 1"));
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_108 = 'MAT0007' WHERE CODIGO = 7"));
        const int p = periodo();
        exec(QString::fromUtf8(c.sql), {p});
        prompter->clear();
        const ResultadoSaude r = envio().condicaoAmbiental(p);
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.motivo, QStringLiteral("Condições ambientais do trabalho (S-2240) do funcionário 7 - ANA PAULA "
                                           "SANTOS não enviado: preencha %1.")
                                .arg(QString::fromUtf8(c.falta)));
        // The reason returned to the caller and the message shown to the user must be the same
        // text, shown once.
        EXPECT_EQ(prompter->messages(), QStringList{r.motivo});
        EXPECT_FALSE(troca.tem(QStringLiteral("S2240.INI")));
        // The log is not cleared between cases, so a row written by an earlier refusal would also
        // show up here.
        EXPECT_EQ(logRows(QStringLiteral("S-2240")), 0);
        EXPECT_EQ(coluna("ES_2240", "SIT_ES", p), QStringLiteral("<null>"));
        exec(QStringLiteral("DELETE FROM ES_2240 WHERE CODIGO = ?"), {p});
    }

    // A wrong CPF of the worker is named with the employee.
    exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '12345678000195' WHERE CODIGO = 1"));
    // The CPF ending in 07 is the valid one. For 318476205 the first sum is 221, remainder 1,
    // digit 0; the second is 257, remainder 4, digit 11 - 4 = 7. Ending in 08 spoils just the last
    // digit.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '31847620508' WHERE CODIGO = 8"));
    const int p = periodo(8);
    EXPECT_EQ(envio().condicaoAmbiental(p).motivo,
              QStringLiteral("Condições ambientais do trabalho (S-2240) do funcionário 8 - BRUNO D'ÁVILA não enviado: "
                             "preencha CPF do funcionário válido (o informado, 31847620508, tem dígito verificador "
                             "errado)."));
    // No period has this key, so there is no employee to name and the message says to save the
    // period instead of listing fields.
    EXPECT_EQ(envio().condicaoAmbiental(p + 1000).motivo,
              QStringLiteral("Período de exposição a riscos não localizado: grave o período do funcionário."));
}

// The casual worker (category 2XX) closes his condition with dtFimCondicao and may have
// more than one environment; any other worker never carries the date. The code of "no
// harmful agent" goes alone, without assessment nor protection, and then the responsible's
// council is optional.
TEST(EventoS2240, AvulsoEAusenciaDeAgenteValidamNoEsquema)
{
    // No database or sender takes part here: the condition is filled by hand, checked by
    // faltasS2240, written by escrito and validated against the schema.
    CondicaoS2240 c;
    c.cnpj = QStringLiteral("12345678000195");
    c.cpf = QStringLiteral("31847620507");
    c.matricula = QStringLiteral("MAT0007");
    c.codCateg = QStringLiteral("201");
    c.dtIniCondicao = QDate(2026, 3, 2);
    c.dtFimCondicao = QDate(2026, 3, 20);
    // The values are positional: place, name, registration type, registration number, activities.
    // Type 1 goes with a 14-digit CNPJ and type 4 with a 12-digit number; the refusal test shows
    // type 4 with 14 digits being rejected.
    c.ambientes = {{QStringLiteral("1"), QStringLiteral("CAIS 3"), QStringLiteral("1"), QStringLiteral("12345678000195"),
                    QStringLiteral("Amarrar cargas")},
                   {QStringLiteral("2"), QStringLiteral("ARMAZÉM B"), QStringLiteral("4"), QStringLiteral("123456789012"),
                    QStringLiteral("Conferir volumes")}};
    AgenteS2240 ausente;
    ausente.codAgNoc = AgenteAusente;
    // Description, assessment and protection are filled on purpose, although this code takes none
    // of them. The expected text further down, where codAgNoc is followed directly by the next
    // group, shows that the writer leaves them out.
    ausente.dscAgNoc = QStringLiteral("não vai");
    ausente.tpAval = QStringLiteral("2");
    ausente.utilizEPC = QStringLiteral("0");
    c.agentes = {ausente};
    c.responsavel.cpfResp = QStringLiteral("52998224725");
    EXPECT_EQ(faltasS2240(c), QStringList());
    const QByteArray ini = escrito(c);
    EXPECT_EQ(xsd().valida(ini), QStringList()) << xsd().xml(ini).toStdString();
    EXPECT_TRUE(ini.contains("dtIniCondicao=02/03/2026\r\ndtFimCondicao=20/03/2026\r\n"));
    // Groups are separated by a line holding a single space, and lines end in CRLF; the comparison
    // depends on both.
    EXPECT_TRUE(ini.contains("[agNoc001]\r\ncodAgNoc=09.01.001\r\n \r\n[respReg01]\r\ncpfResp=52998224725\r\n"))
        << ini.toStdString();
    // The activities of all the environments go into one field, joined by "; ".
    EXPECT_TRUE(ini.contains("dscAtivDes=Amarrar cargas; Conferir volumes\r\n"));

    // An employee: no closing date in the event, one environment alone.
    c.codCateg = QStringLiteral("101");
    // Only the category has changed, so the second environment is the one thing reported; the
    // closing date still set in the structure isn't counted as a fault.
    EXPECT_EQ(faltasS2240(c), QStringList{QStringLiteral("um só ambiente em \"Ambientes do Período\" (mais de um só "
                                                         "para trabalhador avulso)")});
    c.ambientes.removeLast();
    const QByteArray empregado = escrito(c);
    // dtFimCondicao is still filled in the structure, so its absence from the file shows that the
    // writer decides by category and not by whether the date is there.
    EXPECT_FALSE(empregado.contains("dtFimCondicao")) << empregado.toStdString();
    EXPECT_EQ(xsd().valida(empregado), QStringList());
}

// The S-3000 of the S-2240 accepted, from the history row: the worker and the receipt,
// no payroll period, valid against the schema, logged with the excluded event.
TEST_F(CondicoesAmbientais, ExclusaoDoEventoAceito)
{
    // An exclusion needs the receipt of an accepted event, so the test first sends the S-2240,
    // then has the query answer with a receipt, and only then asks for the S-3000.
    const int p = periodo();
    ASSERT_TRUE(envio().condicaoAmbiental(p).enviado);
    historico(QStringLiteral("S-2240"));
    consultaResponde(QStringLiteral("1.1.0000000000000002240"));
    consultaDaTela()({});
    // The history is loaded again after the query, and the assertion on RECIBO stops the test here
    // if the receipt did not arrive, before the exclusion that depends on it.
    historico(QStringLiteral("S-2240"));
    ASSERT_EQ(esocial->Controle_CDS->fieldByName(QStringLiteral("RECIBO")).asString().trimmed(),
              QStringLiteral("1.1.0000000000000002240"));
    arquivoEvento = QStringLiteral("S3000.INI");
    prompter->clear();
    const ResultadoExclusaoTrabalhador r =
        excluiEventoTrabalhador(*esocial, dados->TOLV.connection(), enviadorDaPasta(troca.pasta(), espera, esocial->Arquivo),
                                [] { return true; }, 1, QStringLiteral("02_05_00"), {QStringLiteral("S-2240")});
    ASSERT_TRUE(r.enviado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(ultimoEvento.contains("[infoExclusao]\r\ntpEvento=S-2240\r\nnrRecEvt=1.1.0000000000000002240\r\n \r\n"
                                      "[ideTrabalhador]\r\ncpfTrab=31847620507\r\n"))
        << ultimoEvento.toStdString();
    EXPECT_FALSE(ultimoEvento.contains("ideFolhaPagto"));
    EXPECT_EQ(xsd().valida(ultimoEvento), QStringList()) << xsd().xml(ultimoEvento).toStdString();
    const auto log = exec(QStringLiteral("SELECT EVENTO, MESANO, MATFUN FROM ES_CONTROLE WHERE ARQUIVO = 'S-3000'"));
    ASSERT_EQ(log.rows.size(), 1u);
    EXPECT_EQ(log.rows[0][0].toString().trimmed(), QStringLiteral("S-2240"));
    // The log row of the S-3000 takes month and employee from the excluded event: 032026 is again
    // the start of the period, 02/03/2026.
    EXPECT_EQ(log.rows[0][1].toString(), QStringLiteral("032026"));
    EXPECT_EQ(log.rows[0][2].toInt(), 7);
}

// The agent included by a judicial decision carries its process number, and an EPI up to 50
// certificates, each in a group of its own: valid against the schema. What the check
// refuses, named with the agent, the schema refuses too, but for what the schema cannot see
// (the number on another agent, a certificate twice, none at all); a condition begun before
// 22/01/2024 may go without the number.
TEST(EventoS2240, ProcessoJudicialECertificadosConferemComOEsquema)
{
    // A condition with nothing missing, from which each case below is copied and changed in one
    // point.
    CondicaoS2240 base;
    base.cnpj = QStringLiteral("12345678000195");
    base.cpf = QStringLiteral("31847620507");
    base.matricula = QStringLiteral("MAT0007");
    base.codCateg = QStringLiteral("101");
    base.dtIniCondicao = QDate(2026, 3, 2);
    base.ambientes = {{QStringLiteral("1"), QStringLiteral("CABINE DE SOLDA"), QStringLiteral("1"),
                       QStringLiteral("12345678000195"), QStringLiteral("Soldar chapas")}};
    AgenteS2240 g;
    g.codAgNoc = QStringLiteral("05.01.001");
    g.dscAgNoc = QStringLiteral("Radiação ultravioleta da solda, por decisão judicial");
    g.tpAval = QStringLiteral("2");
    // Twenty digits, one of the accepted lengths. The case with punctuation uses this same number
    // written with its five separators, which makes 25 characters and is refused.
    g.nrProcJud = QStringLiteral("00012345620248260100");
    g.utilizEPC = QStringLiteral("1");
    g.utilizEPI = QStringLiteral("2");
    g.eficEpi = QStringLiteral("S");
    // Gives CA 10001 to CA 10050, exactly the limit, so a single further certificate is enough to
    // break it.
    for (int i = 1; i <= 50; ++i)
        g.docAval << QStringLiteral("CA %1").arg(10000 + i);
    base.agentes = {g};
    base.responsavel = {QStringLiteral("52998224725"), QStringLiteral("1"), QString(), QStringLiteral("123456"),
                        QStringLiteral("SP")};
    // The base must be faultless before going on: a fault in it would be added to the list of
    // every case, and all of them would fail for a reason unrelated to their change.
    ASSERT_EQ(faltasS2240(base), QStringList());
    const QByteArray ini = escrito(base);
    EXPECT_EQ(xsd().valida(ini), QStringList()) << xsd().xml(ini).toStdString();
    EXPECT_TRUE(ini.contains("tpAval=2\r\nnrProcJud=00012345620248260100\r\n \r\n[epcEpi001]\r\n")) << ini.toStdString();
    // The group name joins the agent in three digits and the certificate in two: epi00102 is agent
    // 001, certificate 02, and epi00150 is the fiftieth of the same agent.
    EXPECT_TRUE(ini.contains("eficEpi=S\r\n \r\n[epi00101]\r\ndocAval=CA 10001\r\n \r\n[epi00102]\r\ndocAval=CA 10002\r\n"));
    EXPECT_TRUE(ini.contains("[epi00150]\r\ndocAval=CA 10050\r\n \r\n[epiCompl001]\r\n"));
    EXPECT_FALSE(ini.contains("[epi00151]"));

    struct Caso {
        const char *caso;
        std::function<void(AgenteS2240 &)> muda;
        const char *falta;
        // Says whether the schema also refuses the change. It is false where only faltasS2240
        // notices, so those rules have no second safeguard in the schema.
        bool esquemaRecusa;
    };
    // The indexes start at 0 and the messages at 1: docAval[1] is reported as "nº 2", and its 256
    // characters are one over the limit. Copying docAval[0] to docAval[7] repeats CA 10001 while
    // the count stays at 50, and CA 99999 makes 51 without a repeat, so each change raises one
    // fault alone.
    const Caso casos[] = {
        {"processo de 18 digitos", [](AgenteS2240 &a) { a.nrProcJud = QStringLiteral("123456789012345678"); },
         "Nº do Processo Judicial com 17, 20 ou 21 dígitos (agente 1)", true},
        {"processo com pontuacao", [](AgenteS2240 &a) { a.nrProcJud = QStringLiteral("0001234-56.2024.8.26.0100"); },
         "Nº do Processo Judicial com 17, 20 ou 21 dígitos (agente 1)", true},
        {"sem processo", [](AgenteS2240 &a) { a.nrProcJud.clear(); }, "Nº do Processo Judicial (agente 1)", false},
        {"processo de outro agente", [](AgenteS2240 &a) { a.codAgNoc = QStringLiteral("02.01.001"); },
         "Nº do Processo Judicial só no agente 05.01.001 (agente 1)", false},
        {"51 certificados", [](AgenteS2240 &a) { a.docAval << QStringLiteral("CA 99999"); },
         "até 50 CAs do EPI (informados 51) (agente 1)", true},
        {"certificado de 256", [](AgenteS2240 &a) { a.docAval[1] = QString(256, QLatin1Char('9')); },
         "CA do EPI nº 2 com até 255 caracteres (agente 1)", true},
        {"certificado repetido", [](AgenteS2240 &a) { a.docAval[7] = a.docAval[0]; },
         "CA do EPI CA 10001 uma só vez (agente 1)", false},
        {"sem certificado", [](AgenteS2240 &a) { a.docAval.clear(); }, "CA do EPI (agente 1)", false},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.caso);
        CondicaoS2240 c = base;
        k.muda(c.agentes[0]);
        EXPECT_EQ(faltasS2240(c), QStringList{QString::fromUtf8(k.falta)});
        // The condition is written although the check refused it, to hear the schema's own answer.
        // The comparison works both ways: the case also fails if the schema refuses something
        // marked as passing.
        EXPECT_EQ(!xsd().valida(escrito(c)).isEmpty(), k.esquemaRecusa);
    }

    // Begun before 22/01/2024: the number may be left out.
    CondicaoS2240 antiga = base;
    // The same edit as the "sem processo" case, which is refused with a start of 02/03/2026; here
    // just the date differs, so it is the date that decides.
    antiga.dtIniCondicao = QDate(2023, 6, 1);
    antiga.agentes[0].nrProcJud.clear();
    EXPECT_EQ(faltasS2240(antiga), QStringList());
    const QByteArray semProcesso = escrito(antiga);
    // A number left out means no nrProcJud line at all, not a line with an empty value.
    EXPECT_FALSE(semProcesso.contains("nrProcJud"));
    EXPECT_EQ(xsd().valida(semProcesso), QStringList());
}
