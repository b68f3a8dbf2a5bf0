// The admission (S-2200), the start of a worker without link (S-2300) and the
// preliminary admission (S-2190): the files byte for byte from an employee's record, the
// rules of their keys, the refusal of an incomplete record naming the employee and the
// fields, and the sends with their log rows.
#include "AdmissaoFixture.h"
#include "Golden.h"
#include "XsdESocial.h"

using namespace zuzaz;
using namespace zuzaz::test;

namespace {

QByteArray escreve(const std::function<void(ArquivoEvento &)> &grava, const QString &evento)
{
    PastaTroca t;
    ArquivoEvento arq;
    EXPECT_TRUE(arq.abre(t.pasta(), evento));
    grava(arq);
    EXPECT_TRUE(arq.fecha());
    return t.le(evento + QStringLiteral(".INI"));
}

QByteArray s2200(const AdmissaoS2200 &adm)
{
    return escreve([&](ArquivoEvento &a) { gravaS2200(a, adm); }, QStringLiteral("S2200"));
}

class Admissao : public AdmissaoFixture {
protected:
    // Ana as a statutory servant in the municipal regime (RPPS), appointed to an effective
    // post, her plan stored as the older layout's caption.
    void servidora()
    {
        admitida();
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_109 = '2', ES2200_110 = '2', ES2200_142 = '1', "
                            "ES2200_145 = '2026-05-04', ES2200_146 = 'Plano financeiro.', ES2200_TETORGPS = 'S', "
                            "ES2200_ABONOPERM = 'N', ES2200_152 = '301', CNPJSIND = NULL WHERE CODIGO = 7"));
    }
    AdmissaoS2200 le(int matfun = 7)
    {
        AdmissaoS2200 adm;
        EXPECT_TRUE(leAdmissaoS2200(dados->TOLV.connection(), 1, matfun, adm));
        adm.verProc = QStringLiteral("02_05_00");
        return adm;
    }
};

const XsdESocial &xsd()
{
    static const XsdESocial x(QStringLiteral(ZUZAZ_LAYOUT_DIR));
    return x;
}

QByteArray s2206(const AdmissaoS2200 &adm)
{
    return escreve([&](ArquivoEvento &a) { gravaS2206(a, adm, QDate(2026, 7, 1)); }, QStringLiteral("S2206"));
}

// The schema's complaints about an event file, with the XML, for a failed expectation.
std::string errosXsd(const QByteArray &ini)
{
    const QStringList erros = xsd().valida(ini);
    return erros.isEmpty() ? std::string()
                           : (erros.join(QStringLiteral("\n")) + QStringLiteral("\n") + QString::fromUtf8(xsd().xml(ini)))
                                 .toStdString();
}

} // namespace

TEST(EventoS2200, RegrasDosCodigos)
{
    struct Caso {
        const char *coluna, *valor, *esperado;
    } casos[] = {
        {"SEXO", "0", "sexo=M\r\n"},
        {"SEXO", "1", "sexo=F\r\n"},
        {"SEXO", "", "sexo=F\r\n"},
        {"DATAFGTS", "04/05/2026", "[FGTS]\r\ndtOpcFGTS=04/05/2026\r\n"},
        {"ES2200_112", "", "cadIni=N\r\n"},
        {"ES2200_108", "MAT0007", "[vinculo]\r\nmatricula=MAT0007\r\n"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.coluna) + "=" + c.valor);
        AdmissaoS2200 adm;
        adm.campos.insert(QString::fromLatin1(c.coluna), QString::fromLatin1(c.valor));
        EXPECT_TRUE(s2200(adm).contains(c.esperado)) << s2200(adm).toStdString();
    }
    AdmissaoS2200 adm;
    adm.dependentes = {{QStringLiteral("03"), QStringLiteral("JOAO"), QDate(2015, 3, 10), QStringLiteral("1"), 0, 1,
                        QStringLiteral("N")},
                       {QStringLiteral("03"), QStringLiteral("LUIS"), QDate(), QString(), 1, 0, QString()}};
    const QByteArray ini = s2200(adm);
    EXPECT_TRUE(ini.contains("[dependente01]\r\ntpDep=03\r\nnmDep=JOAO\r\ndtNascto=10/03/2015\r\ncpfDep=1\r\n"
                             "depIRRF=S\r\ndepSF=N\r\nincTrab=N\r\n \r\n[dependente02]\r\n"));
    EXPECT_TRUE(ini.contains("[dependente02]\r\ntpDep=03\r\nnmDep=LUIS\r\ndtNascto=\r\ndepIRRF=N\r\ndepSF=S\r\n \r\n"));
    // groups of the older layout are gone, and so are groups without their data
    for (const char *fora : {"nisTrab", "indPriEmpr", "[CTPS]", "[RG]", "[CNH]", "[RIC]", "[RNE]", "[OC]",
                             "[aposentadoria]", "[filiacaoSindical", "[horario", "opcFGTS", "[trabEstrangeiro]",
                             "[exterior]", "[sucessaoVinc]", "[transfDom]", "[afastamento]", "[desligamento]"})
        EXPECT_FALSE(ini.contains(fora)) << fora;
}

TEST(EventoS2200, JornadaComSuaDescricao)
{
    AdmissaoS2200 adm;
    adm.campos.insert(QStringLiteral("ES2200_179"), QStringLiteral("2"));
    EXPECT_FALSE(s2200(adm).contains("horContratual")) << "without the description the layout refuses the group";
    adm.campos.insert(QStringLiteral("ES2200_178"), QStringLiteral("44"));
    adm.campos.insert(QStringLiteral("ES2200_181"), QStringLiteral("0"));
    adm.campos.insert(QStringLiteral("ES2200_180"), QStringLiteral("Seg a Sex 08:00-17:00"));
    EXPECT_TRUE(s2200(adm).contains("[horContratual]\r\nqtdHrsSem=44\r\ntpJornada=2\r\ntmpParc=0\r\n"
                                    "dscJorn=Seg a Sex 08:00-17:00\r\n"));
}

TEST(EventoS2200, SemVinculoDeixaDeForaOQueSoCabeAoEmpregado)
{
    AdmissaoS2200 adm;
    adm.semVinculo = true;
    adm.campos.insert(QStringLiteral("ES2200_152"), QStringLiteral("701"));
    adm.campos.insert(QStringLiteral("ADMISSAO"), QStringLiteral("04/05/2026"));
    const QByteArray ini = s2200(adm);
    EXPECT_TRUE(ini.startsWith("[evtTSVInicio]\r\nSequencial=0\r\n"));
    EXPECT_TRUE(ini.contains("[infoTSVInicio]\r\ncadIni=N\r\ncodCateg=701\r\ndtInicio=04/05/2026\r\n"))
        << ini.toStdString();
    for (const char *fora : {"[vinculo]", "[infoCeletista]", "[infoContrato]", "indPriEmpr="})
        EXPECT_FALSE(ini.contains(fora)) << fora;
}

TEST_F(Admissao, ArquivoDaFichaDoFuncionario)
{
    admitida();
    dependente(7, "JOÃO D'ÁVILA", "03", 0, 0);
    dependente(7, "LUCAS D'ÁVILA", "03", 1, 0);
    dependente(7, "PEDRO D'ÁVILA", "03", 1, 1);  // counts for nothing: not declared
    AdmissaoS2200 adm;
    ASSERT_TRUE(leAdmissaoS2200(dados->TOLV.connection(), 1, 7, adm));
    EXPECT_TRUE(faltasAdmissao(adm).isEmpty()) << faltasAdmissao(adm).join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(adm.dependentes.size(), 2);
    EXPECT_EQ(adm.codCargo, QStringLiteral("ZZ1030012"));
    adm.verProc = QStringLiteral("02_05_00");
    adm.nrRecibo = QStringLiteral("1.2.0000000000000000123");
    adm.indRetif = QStringLiteral("2");
    const QByteArray ini = s2200(adm);
    EXPECT_TRUE(ini.contains("vrSalFx=1500,00\r\n"));
    EXPECT_TRUE(ini.contains("dtBase=5\r\n")) << "the month of the base date, not a date";
    EXPECT_TRUE(confereGolden(QStringLiteral("S2200_admissao.INI"), ini));

    // A commissioned post names the function by the company's prefix and the job.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_142 = '2' WHERE CODIGO = 7"));
    AdmissaoS2200 comissao;
    ASSERT_TRUE(leAdmissaoS2200(dados->TOLV.connection(), 1, 7, comissao));
    EXPECT_EQ(comissao.codFuncao, QStringLiteral("S1040_ZZ00012"));

    // The weekdays the record keeps, each with the eSocial code of the schedule it was drawn from.
    exec(QStringLiteral("INSERT INTO HORARIO (CODIGO, DESCRICAO, ES1050_14) VALUES (77, 'COMERCIAL', 'HOR08')"));
    for (const char *dia : {"2", "1"})
        exec(QStringLiteral("INSERT INTO HORARIO_FUNC (MATFUN, ID_HORARIO, DIA_SEM) VALUES (7, 77, ?)"),
             {QString::fromLatin1(dia)});
    AdmissaoS2200 comHorario;
    ASSERT_TRUE(leAdmissaoS2200(dados->TOLV.connection(), 1, 7, comHorario));
    ASSERT_EQ(comHorario.horarios.size(), 2);
    EXPECT_EQ(comHorario.horarios[0].dia, QStringLiteral("1"));
    EXPECT_EQ(comHorario.horarios[1].codHorContrat, QStringLiteral("HOR08"));
}

TEST_F(Admissao, ArquivoDoTrabalhadorSemVinculo)
{
    admitida();
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_152 = '701', SEXO = 0, RECFGTS = 1 WHERE CODIGO = 7"));
    AdmissaoS2200 adm;
    adm.semVinculo = true;
    ASSERT_TRUE(leAdmissaoS2200(dados->TOLV.connection(), 1, 7, adm));
    adm.verProc = QStringLiteral("02_05_00");
    EXPECT_TRUE(confereGolden(QStringLiteral("S2300_sem_vinculo.INI"), s2200(adm)));
}

TEST_F(Admissao, FichaIncompletaRecusadaNomeandoFuncionarioECampos)
{
    admitida();
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '123', DNASCTO = NULL, ES2200_152 = NULL, ES2200_116 = NULL, "
                        "MES_CONV = NULL WHERE CODIGO = 7"));
    EnvioAdmissao a = envioAdmissao();
    const ResultadoAdmissao r = a.admissao(7, false, QString());
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Admissão (S-2200) do funcionário 7 - ANA PAULA D'ÁVILA não enviada: informe "
                                         "CPF com 11 dígitos, Data de Nascimento, 152-Categoria, 116-Tipo de "
                                         "Admissão, Mês da Data-Base do sindicato no cadastro do funcionário.")});
    EXPECT_FALSE(troca.tem(QStringLiteral("S2200.INI")));
    EXPECT_FALSE(troca.tem(QStringLiteral("ENT.TXT")));
    EXPECT_EQ(logRows(QStringLiteral("S-2200")), 0);

    // The worker without link needs none of the labour-law contract data.
    AdmissaoS2200 tsv;
    tsv.semVinculo = true;
    tsv.campos = {{QStringLiteral("CPF"), QStringLiteral("31847620507")}, {QStringLiteral("NOME"), QStringLiteral("X")},
                  {QStringLiteral("DNASCTO"), QStringLiteral("01/01/1990")},
                  {QStringLiteral("ADMISSAO"), QStringLiteral("04/05/2026")},
                  {QStringLiteral("ES2200_152"), QStringLiteral("701")}};
    // (Personal data and the address are asked of every worker.)
    for (const QString &falta : faltasAdmissao(tsv))
        for (const char *contrato : {"109-", "110-", "116-", "117-", "118-", "119-", "157-", "160-", "Data-Base",
                                     "Sindicato"})
            EXPECT_FALSE(falta.contains(QLatin1String(contrato))) << falta.toStdString();
}

// Each field the layout requires of the groups the admission writes is asked for by name
// before anything is written: the address's town (codMunic) and number, the statutory
// servant's provision and entry, a CPF of one repeated digit.
TEST_F(Admissao, CadastroIncompletoRecusadoPorCampo)
{
    struct Caso {
        const char *sql;
        const char *falta;
    };
    const Caso casos[] = {
        {"ES2200_25 = NULL", "Município do endereço (código IBGE, pela busca do CEP)"},
        {"NUMERO = NULL, UF = NULL", "Número do endereço, UF"},
        {"ES2200_109 = '2', ES2200_142 = NULL, ES2200_145 = NULL",
         "142-Tipo de Provimento, 145-Data de Entrada em Exercício"},
        {"CPF = '11111111111'", "CPF válido (o informado, 11111111111, tem dígito verificador errado)"},
        {"ES2200_27 = NULL, RACA = NULL", "Raça/Cor, País de Nascimento"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        admitida();
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET %1 WHERE CODIGO = 7").arg(QString::fromLatin1(c.sql)));
        prompter->clear();
        EnvioAdmissao a = envioAdmissao();
        EXPECT_FALSE(a.admissao(7, false, QString()).enviado);
        ASSERT_EQ(prompter->messages().size(), 1);
        EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("7 - ANA PAULA D'ÁVILA não enviada: informe ")
                                                    + QString::fromUtf8(c.falta) + QStringLiteral(" no cadastro")))
            << prompter->messages()[0].toStdString();
        EXPECT_FALSE(troca.tem(QStringLiteral("S2200.INI")));
        EXPECT_EQ(logRows(QStringLiteral("S-2200")), 0);
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 7"));
    }
}

TEST_F(Admissao, CargoSemCodigoEsocialNadaGrava)
{
    admitida();
    exec(QStringLiteral("UPDATE CARGOSSALARIOS SET ES1030_14 = NULL"));
    EnvioAdmissao a = envioAdmissao();
    EXPECT_FALSE(a.admissao(7, false, QString()).enviado);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Código da Função no esocial não definido na tabela de cargos")});
    EXPECT_FALSE(troca.tem(QStringLiteral("S2200.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-2200")), 0);
}

TEST_F(Admissao, EnvioRegistraNoControleSemMudarSituacao)
{
    admitida();
    // a worker without link (contribuinte individual): her start is the S-2300
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET SIT_ES = '0', ES2200_152 = '701' WHERE CODIGO = 7"));
    EnvioAdmissao a = envioAdmissao();
    a.indRetif = 2;
    const ResultadoAdmissao r = a.admissao(7, true, QStringLiteral("1.2.0000000000000000123"));
    ASSERT_TRUE(r.enviado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(simulado->comandosRecebidos,
              QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2200.ini\",2)\r\n")});
    EXPECT_TRUE(ultimoEvento.startsWith("[evtTSVInicio]\r\nSequencial=0\r\n \r\n[ideEvento]\r\nindRetif=2\r\n"
                                        "nrRecibo=1.2.0000000000000000123\r\n"));
    // Logged as "S-2200" for both events, with the employee and the answer's protocol.
    EXPECT_EQ(scalar(QStringLiteral("SELECT MATFUN || '|' || PROTOCOLO || '|' || COALESCE(MESANO, '') FROM ES_CONTROLE "
                                    "WHERE ARQUIVO = 'S-2200'"))
                  .toString(),
              QStringLiteral("7|1.2.202612.000000000001001|"));
    EXPECT_EQ(situacao(7), QStringLiteral("0")) << "only the consult's receipt accepts the admission";
}

TEST(EventoS2190, CabecalhoEUmRegistroPorTrabalhador)
{
    const QByteArray um = escreve(
        [](ArquivoEvento &a) {
            gravaS2190(a, QStringLiteral("inclusao"), QStringLiteral("11222333000181"),
                       {QStringLiteral("31847620507"), QDate(1990, 3, 15), QDate(2026, 5, 4),
                        QStringLiteral("MAT0007"), QStringLiteral("101")});
        },
        QStringLiteral("S2190"));
    EXPECT_TRUE(confereGolden(QStringLiteral("S2190_preliminar.INI"), um));
}

TEST_F(Admissao, PreliminarUmEventoPorFuncionarioCadaUmRegistrado)
{
    admitida(7);
    admitida(8);
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET CPF = '52998224725' WHERE CODIGO = 8"));  // a valid CPF
    arquivoEvento = QStringLiteral("S2190.INI");
    QList<QByteArray> eventos;
    auto base = espera.aCadaVerificacao;
    espera.aCadaVerificacao = [&, base](qint64 n) {
        if (n == simulado->aposVerificacoes && troca.tem(QStringLiteral("ENT.TXT")))
            eventos << troca.le(QStringLiteral("S2190.INI"));
        base(n);
    };
    EnvioAdmissao a = envioAdmissao();
    const ResultadoAdmissao r = a.preliminar({7, 8});
    ASSERT_TRUE(r.enviado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r.enviados, 2);
    ASSERT_EQ(eventos.size(), 2);
    EXPECT_TRUE(eventos[0].contains("[infoRegPrelim]\r\ncpfTrab=31847620507\r\ndtNascto=15/03/1990\r\n"
                                    "dtAdm=04/05/2026\r\nmatricula=MAT0007\r\ncodCateg=101\r\n"));
    EXPECT_TRUE(eventos[0].contains("[ideEvento]\r\nindRetif=1\r\n"));
    EXPECT_EQ(eventos[1].count("[infoRegPrelim]"), 1);
    EXPECT_TRUE(eventos[1].contains("cpfTrab=52998224725\r\n"));
    EXPECT_EQ(simulado->comandosRecebidos.first(),
              QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2190.ini\",1)\r\n"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(MATFUN, ',') FROM (SELECT MATFUN FROM ES_CONTROLE "
                                    "WHERE ARQUIVO = 'S-2190' ORDER BY CODIGO)"))
                  .toString(),
              QStringLiteral("7,8"));

    // An employee without admission date stops the whole batch before any send.
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ADMISSAO = NULL WHERE CODIGO = 8"));
    prompter->clear();
    EnvioAdmissao b = envioAdmissao();
    EXPECT_FALSE(b.preliminar({7, 8}).enviado);
    EXPECT_EQ(prompter->messages(), QStringList{QStringLiteral("Admissão preliminar (S-2190) não enviada:\n"
                                                               "Funcionário 8 - ANA PAULA D'ÁVILA: informe Data de "
                                                               "Admissão.")});
    EXPECT_EQ(logRows(QStringLiteral("S-2190")), 2);
}

// The registry change (S-2205) of an employee: her data as the record holds them, the date
// of the change, sent with the non-periodic events' group and logged as "S-2205"; an
// incomplete record or a rectification without the receipt refused, nothing written.
TEST_F(Admissao, AlteracaoCadastralDaFichaDoFuncionario)
{
    admitida();
    dependente(7, "JOÃO D'ÁVILA", "03", 0, 0);
    arquivoEvento = QStringLiteral("S2205.INI");
    EnvioAdmissao a = envioAdmissao();
    const ResultadoAdmissao r = a.alteracaoCadastral(7, false, QString(), QDate(2026, 6, 10));
    ASSERT_TRUE(r.enviado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(simulado->comandosRecebidos,
              QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2205.ini\",2)\r\n")});
    EXPECT_TRUE(confereGolden(QStringLiteral("S2205_alteracao_cadastral.INI"), ultimoEvento));
    EXPECT_TRUE(ultimoEvento.contains("[alteracao]\r\ndtAlteracao=10/06/2026\r\n"));
    EXPECT_FALSE(ultimoEvento.contains("[nascimento]")) << "S-2205 has no birth group";
    EXPECT_EQ(scalar(QStringLiteral("SELECT MATFUN || '|' || PROTOCOLO FROM ES_CONTROLE WHERE ARQUIVO = 'S-2205'"))
                  .toString(),
              QStringLiteral("7|1.2.202612.000000000001001"));

    struct Recusa {
        const char *caso;
        const char *sql;
        int indRetif;
        const char *mensagem;
    };
    // In this order: the second leaves the record incomplete.
    const Recusa recusas[] = {
        {"retificacao sem recibo", nullptr, 2,
         "Alteração cadastral (S-2205) do funcionário 7 - ANA PAULA D'ÁVILA não enviada: para retificar, escolha "
         "no histórico o S-2205 com recibo."},
        {"ficha incompleta", "UPDATE FUNCIONARIOS SET CPF = '123', RACA = NULL, NACIONALIDADE = NULL WHERE CODIGO = 7",
         1,
         "Alteração cadastral (S-2205) do funcionário 7 - ANA PAULA D'ÁVILA não enviada: informe CPF com 11 "
         "dígitos, Raça/Cor, Nacionalidade no cadastro do funcionário."},
    };
    for (const Recusa &k : recusas) {
        if (k.sql)
            exec(QString::fromLatin1(k.sql));
        QFile::remove(troca.arq(QStringLiteral("S2205.INI")));
        prompter->clear();
        EnvioAdmissao b = envioAdmissao();
        b.indRetif = k.indRetif;
        EXPECT_FALSE(b.alteracaoCadastral(7, false, QString(), QDate(2026, 6, 10)).enviado) << k.caso;
        EXPECT_EQ(prompter->messages(), QStringList{QString::fromUtf8(k.mensagem)}) << k.caso;
        EXPECT_FALSE(troca.tem(QStringLiteral("S2205.INI"))) << k.caso;
        EXPECT_EQ(logRows(QStringLiteral("S-2205")), 1) << k.caso;
    }
}

// The contract change (S-2206): the link by CPF and registration, the date of the change
// and the contract as the record holds it (job, pay, duration, workplace, schedule), sent
// with the non-periodic group and logged as "S-2206"; a record without what the layout
// requires refused by employee and field, nothing written.
TEST_F(Admissao, AlteracaoContratualDaFichaDoFuncionario)
{
    admitida();
    arquivoEvento = QStringLiteral("S2206.INI");
    EnvioAdmissao a = envioAdmissao();
    const ResultadoAdmissao r = a.alteracaoContratual(7, QString(), QDate(2026, 7, 1));
    ASSERT_TRUE(r.enviado) << prompter->messages().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(simulado->comandosRecebidos,
              QStringList{QStringLiteral("eSocial.CriarEnviareSocial(\"C:\\Velmo\\Esocial\\S2206.ini\",2)\r\n")});
    EXPECT_TRUE(confereGolden(QStringLiteral("S2206_alteracao_contratual.INI"), ultimoEvento));
    EXPECT_TRUE(ultimoEvento.contains("[altContratual]\r\ndtAlteracao=01/07/2026\r\n"));
    EXPECT_EQ(logRows(QStringLiteral("S-2206")), 1);

    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_166 = NULL, CNPJSIND = NULL WHERE CODIGO = 7"));
    QFile::remove(troca.arq(QStringLiteral("S2206.INI")));
    prompter->clear();
    EnvioAdmissao b = envioAdmissao();
    EXPECT_FALSE(b.alteracaoContratual(7, QString(), QDate(2026, 7, 1)).enviado);
    EXPECT_EQ(prompter->messages(),
              QStringList{QStringLiteral("Alteração contratual (S-2206) do funcionário 7 - ANA PAULA D'ÁVILA não "
                                         "enviada: informe 166-Inscrição do local de trabalho, CNPJ do Sindicato no "
                                         "cadastro do funcionário.")});
    EXPECT_FALSE(troca.tem(QStringLiteral("S2206.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-2206")), 1);
}

// The statutory servant in a regime of his own declares his plan (type, the general
// regime's ceiling, the permanence bonus) in the admission and in every contract change;
// a servant in the general regime and a labour-law employee declare none of it. Each file
// is valid against the official schema.
TEST_F(Admissao, ServidorDoRegimeProprioDeclaraSeuPlano)
{
    struct Caso {
        const char *caso;
        const char *sql;         // over the servant; null: as she is
        const char *grupo2200;   // her S-2200's infoEstatutario, from tpProv on
        const char *grupo2206;   // her S-2206's infoEstatutario; null: none
    };
    const Caso casos[] = {
        {"plano pela legenda antiga", nullptr,
         "[infoEstatutario]\r\ntpProv=1\r\ndtExercicio=04/05/2026\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=N\r\n \r\n",
         "[infoEstatutario]\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=N\r\n \r\n"},
        {"plano pelo codigo", "ES2200_146 = '0', ES2200_TETORGPS = 'N'",
         "[infoEstatutario]\r\ntpProv=1\r\ndtExercicio=04/05/2026\r\ntpPlanRP=0\r\nindTetoRGPS=N\r\nindAbonoPerm=N\r\n \r\n",
         "[infoEstatutario]\r\ntpPlanRP=0\r\nindTetoRGPS=N\r\nindAbonoPerm=N\r\n \r\n"},
        // redistributed with the bonus: its start goes with the admission
        {"abono de redistribuido", "ES2200_142 = '5', ES2200_ABONOPERM = 'S', ES2200_DTABONO = '2024-02-01'",
         "[infoEstatutario]\r\ntpProv=5\r\ndtExercicio=04/05/2026\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=S\r\n"
         "dtIniAbono=01/02/2024\r\n \r\n",
         "[infoEstatutario]\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=S\r\n \r\n"},
        // a new appointment does not carry the bonus's start, even when the record has it
        {"abono de nomeado", "ES2200_ABONOPERM = 'S', ES2200_DTABONO = '2024-02-01'",
         "[infoEstatutario]\r\ntpProv=1\r\ndtExercicio=04/05/2026\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=S\r\n \r\n",
         "[infoEstatutario]\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=S\r\n \r\n"},
        {"abono na carga inicial", "ES2200_112 = 'S', ES2200_ABONOPERM = 'S', ES2200_DTABONO = '2019-03-01'",
         "[infoEstatutario]\r\ntpProv=1\r\ndtExercicio=04/05/2026\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=S\r\n"
         "dtIniAbono=01/03/2019\r\n \r\n",
         "[infoEstatutario]\r\ntpPlanRP=2\r\nindTetoRGPS=S\r\nindAbonoPerm=S\r\n \r\n"},
        // in the general regime the plan is not declared, whatever the record keeps
        {"servidor do regime geral", "ES2200_110 = '1'",
         "[infoEstatutario]\r\ntpProv=1\r\ndtExercicio=04/05/2026\r\n \r\n", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        servidora();
        if (c.sql)
            exec(QStringLiteral("UPDATE FUNCIONARIOS SET %1 WHERE CODIGO = 7").arg(QString::fromLatin1(c.sql)));
        const AdmissaoS2200 adm = le();
        EXPECT_EQ(faltasAdmissao(adm), QStringList());
        EXPECT_EQ(faltasAlteracaoContratual(adm), QStringList());
        const QByteArray admissao = s2200(adm), alteracao = s2206(adm);
        EXPECT_TRUE(admissao.contains(c.grupo2200)) << admissao.toStdString();
        EXPECT_EQ(errosXsd(admissao), std::string());
        if (c.grupo2206)
            EXPECT_TRUE(alteracao.contains(c.grupo2206)) << alteracao.toStdString();
        else
            EXPECT_FALSE(alteracao.contains("[infoEstatutario]")) << alteracao.toStdString();
        EXPECT_FALSE(alteracao.contains("[infoCeletista]"));
        EXPECT_EQ(errosXsd(alteracao), std::string());
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 7"));
    }

    // The labour-law employee's contract change carries no statutory group.
    admitida();
    exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_110 = '2', ES2200_146 = '1' WHERE CODIGO = 7"));
    const QByteArray celetista = s2206(le());
    EXPECT_TRUE(celetista.contains("[infoCeletista]"));
    EXPECT_FALSE(celetista.contains("[infoEstatutario]"));
}

// A servant in a regime of his own without his plan is refused, by name and field, in the
// admission and in the contract change alike, nothing written nor logged.
TEST_F(Admissao, ServidorDoRegimeProprioSemPlanoRecusado)
{
    struct Caso {
        const char *sql;
        const char *falta2200;  // null: the admission goes
        const char *falta2206;  // null: the contract change goes
    };
    const Caso casos[] = {
        {"ES2200_TETORGPS = NULL", "Sujeito ao Teto do RGPS", "Sujeito ao Teto do RGPS"},
        {"ES2200_146 = NULL, ES2200_ABONOPERM = 'X'", "146-Tipo de Plano, Recebe Abono Permanência",
         "146-Tipo de Plano, Recebe Abono Permanência"},
        {"ES2200_146 = '4'", "146-Tipo de Plano (0 a 3; o informado é \"4\")",
         "146-Tipo de Plano (0 a 3; o informado é \"4\")"},
        // removed from another body with the bonus: the admission needs its start
        {"ES2200_142 = '8', ES2200_ABONOPERM = 'S'", "Início do Abono Permanência", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        servidora();
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET %1 WHERE CODIGO = 7").arg(QString::fromLatin1(c.sql)));
        for (const bool contratual : {false, true}) {
            const char *falta = contratual ? c.falta2206 : c.falta2200;
            const QString evento = contratual ? QStringLiteral("S-2206") : QStringLiteral("S-2200");
            arquivoEvento = contratual ? QStringLiteral("S2206.INI") : QStringLiteral("S2200.INI");
            QFile::remove(troca.arq(arquivoEvento));
            prompter->clear();
            const int antes = logRows(evento);
            EnvioAdmissao a = envioAdmissao();
            const bool enviado = contratual ? a.alteracaoContratual(7, QString(), QDate(2026, 7, 1)).enviado
                                            : a.admissao(7, false, QString()).enviado;
            if (!falta) {
                EXPECT_TRUE(enviado) << evento.toStdString() << prompter->messages().join('|').toStdString();
                EXPECT_EQ(errosXsd(ultimoEvento), std::string());
                continue;
            }
            EXPECT_FALSE(enviado) << evento.toStdString();
            EXPECT_EQ(prompter->messages(),
                      QStringList{(contratual ? QStringLiteral("Alteração contratual (S-2206)")
                                              : QStringLiteral("Admissão (S-2200)"))
                                  + QStringLiteral(" do funcionário 7 - ANA PAULA D'ÁVILA não enviada: informe ")
                                  + QString::fromUtf8(falta) + QStringLiteral(" no cadastro do funcionário.")});
            EXPECT_FALSE(troca.tem(arquivoEvento));
            EXPECT_EQ(logRows(evento), antes);
        }
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 7"));
    }
}

// The numbers every worker event carries are checked before anything is written: the
// company's CNPJ, the union's and the workplace's, a dependant's CPF; a wrong check digit
// and a number of one repeated digit alike, named with the employee (the company's in its
// own register), nothing written nor logged.
TEST_F(Admissao, NumerosDeDocumentoConferidosAntesDeGravar)
{
    struct Caso {
        const char *sql;
        const char *motivo;   // after "... do funcionário 7 - ANA PAULA D'ÁVILA não enviada: "
        bool s2200, s2205, s2206, s2190;  // the events refused
    };
    const Caso casos[] = {
        {"UPDATE EMPRESA SET CNPJ = '12345678000190' WHERE CODIGO = 1",
         "informe CNPJ da empresa válido (o informado, 12345678000190, tem dígito verificador errado) no cadastro "
         "da empresa.",
         true, true, true, true},
        {"UPDATE EMPRESA SET CNPJ = '00000000000000' WHERE CODIGO = 1",
         "informe CNPJ da empresa válido (o informado, 00000000000000, tem dígito verificador errado) no cadastro "
         "da empresa.",
         true, true, true, true},
        {"UPDATE FUNCIONARIOS SET CNPJSIND = '33444555000180' WHERE CODIGO = 7",
         "informe CNPJ do Sindicato válido (o informado, 33444555000180, tem dígito verificador errado) no cadastro "
         "do funcionário.",
         true, false, true, false},
        {"UPDATE FUNCIONARIOS SET ES2200_166 = '11111111111111' WHERE CODIGO = 7",
         "informe 166-Inscrição do local de trabalho (CNPJ) válido (o informado, 11111111111111, tem dígito "
         "verificador errado) no cadastro do funcionário.",
         true, false, true, false},
        {"UPDATE DEPENDENTES SET CPF = '22222222222' WHERE MATFUN = 7",
         "informe CPF do dependente JOÃO D'ÁVILA válido (o informado, 22222222222, tem dígito verificador errado) "
         "no cadastro do funcionário.",
         true, true, false, false},
        {"UPDATE FUNCIONARIOS SET CPF = '31847620508' WHERE CODIGO = 7",
         "informe CPF válido (o informado, 31847620508, tem dígito verificador errado) no cadastro do funcionário.",
         true, true, true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.sql);
        admitida();
        dependente(7, "JOÃO D'ÁVILA", "03", 0, 0);
        exec(QStringLiteral("UPDATE EMPRESA SET CNPJ = '11222333000181' WHERE CODIGO = 1"));
        exec(QString::fromUtf8(c.sql));
        struct Envio {
            QString evento, titulo;
            bool recusado;
            std::function<bool(EnvioAdmissao &)> envia;
        };
        const Envio envios[] = {
            {QStringLiteral("S-2200"), QStringLiteral("Admissão (S-2200)"), c.s2200,
             [](EnvioAdmissao &a) { return a.admissao(7, false, QString()).enviado; }},
            {QStringLiteral("S-2205"), QStringLiteral("Alteração cadastral (S-2205)"), c.s2205,
             [](EnvioAdmissao &a) { return a.alteracaoCadastral(7, false, QString(), QDate(2026, 6, 10)).enviado; }},
            {QStringLiteral("S-2206"), QStringLiteral("Alteração contratual (S-2206)"), c.s2206,
             [](EnvioAdmissao &a) { return a.alteracaoContratual(7, QString(), QDate(2026, 7, 1)).enviado; }},
        };
        for (const Envio &e : envios) {
            SCOPED_TRACE(e.evento.toStdString());
            arquivoEvento = QString(e.evento).remove(QLatin1Char('-')) + QStringLiteral(".INI");
            QFile::remove(troca.arq(arquivoEvento));
            prompter->clear();
            const int antes = logRows(e.evento);
            EnvioAdmissao a = envioAdmissao();
            const bool enviado = e.envia(a);
            EXPECT_EQ(enviado, !e.recusado) << prompter->messages().join('|').toStdString();
            if (!e.recusado)
                continue;
            EXPECT_EQ(prompter->messages(),
                      QStringList{e.titulo + QStringLiteral(" do funcionário 7 - ANA PAULA D'ÁVILA não enviada: ")
                                  + QString::fromUtf8(c.motivo)});
            EXPECT_FALSE(troca.tem(arquivoEvento));
            EXPECT_EQ(logRows(e.evento), antes);
        }
        arquivoEvento = QStringLiteral("S2190.INI");
        prompter->clear();
        EnvioAdmissao p = envioAdmissao();
        EXPECT_EQ(p.preliminar({7}).enviado, !c.s2190);
        // (the preliminary admission names a worker's own fields on a line of his)
        if (c.s2190 && QByteArray(c.sql).contains("EMPRESA"))
            EXPECT_EQ(prompter->messages(),
                      QStringList{QStringLiteral("Admissão preliminar (S-2190) não enviada: ") + QString::fromUtf8(c.motivo)});
        else if (c.s2190)
            EXPECT_EQ(prompter->messages(),
                      QStringList{QStringLiteral("Admissão preliminar (S-2190) não enviada:\nFuncionário 7 - ANA PAULA "
                                                 "D'ÁVILA: informe CPF válido (o informado, 31847620508, tem dígito "
                                                 "verificador errado).")});
        exec(QStringLiteral("DELETE FROM DEPENDENTES WHERE MATFUN = 7"));
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 7"));
    }
}

// S-2300 is the start of a worker without employment or statutory link (eSocial table 01):
// asked for a category with a link it is refused, naming the employee, the category and the
// S-2200 to use; a category outside the table is refused too; a worker without link goes.
// Nothing is written nor logged for a refusal.
TEST_F(Admissao, S2300SoParaCategoriaSemVinculo)
{
    struct Caso {
        const char *categoria;
        const char *motivo;  // nullptr: sent
    } casos[] = {
        {"101", "a categoria 101 é de trabalhador com vínculo (Tabela 01 do eSocial); envie a admissão dele pelo S-2200."},
        {"103", "a categoria 103 é de trabalhador com vínculo (Tabela 01 do eSocial); envie a admissão dele pelo S-2200."},
        {"301", "a categoria 301 é de trabalhador com vínculo (Tabela 01 do eSocial); envie a admissão dele pelo S-2200."},
        {"999", "a categoria 999 não é de trabalhador sem vínculo na Tabela 01 do eSocial."},
        {"701", nullptr},
        {"304", nullptr},
        {"901", nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.categoria);
        admitida();
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_152 = ? WHERE CODIGO = 7"), {QString::fromLatin1(c.categoria)});
        prompter->clear();
        QFile::remove(troca.arq(QStringLiteral("S2200.INI")));
        const int antes = logRows(QStringLiteral("S-2200"));
        EnvioAdmissao a = envioAdmissao();
        const ResultadoAdmissao r = a.admissao(7, true, QString());
        if (c.motivo) {
            EXPECT_FALSE(r.enviado);
            EXPECT_EQ(prompter->messages(),
                      QStringList{QStringLiteral("Início de trabalhador sem vínculo (S-2300) do funcionário 7 - ANA "
                                                 "PAULA D'ÁVILA não enviado: ")
                                  + QString::fromUtf8(c.motivo)});
            EXPECT_FALSE(troca.tem(QStringLiteral("S2200.INI")));
            EXPECT_EQ(logRows(QStringLiteral("S-2200")), antes);
        } else {
            EXPECT_TRUE(r.enviado) << prompter->messages().join('|').toStdString();
            const QByteArray ini = troca.le(QStringLiteral("S2200.INI"));
            EXPECT_TRUE(ini.startsWith("[evtTSVInicio]"));
            EXPECT_TRUE(ini.contains(QByteArray("codCateg=") + c.categoria + "\r\n"));
        }
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 7"));
    }
    EXPECT_TRUE(categoriaComVinculo(QStringLiteral("111")));
    EXPECT_FALSE(categoriaSemVinculo(QStringLiteral("111")));
    EXPECT_FALSE(categoriaComVinculo(QStringLiteral("")));
    EXPECT_FALSE(categoriaSemVinculo(QStringLiteral("")));
}

// An employer of the public administration (legal nature 1XX-X, 201-1 or 203-8) declares
// whether the post may be accumulated, in the admission (unless at the initial load) and
// in every contract change; a missing mark is refused by name; another employer writes
// none, whatever the record keeps. Every file written is valid against the schema.
TEST_F(Admissao, AcumulacaoDeCargoDoEmpregadorPublico)
{
    struct Caso {
        const char *natJurid;
        const char *acumCargo;  // nullptr: not filled in
        const char *cadIni;
        const char *s2200;      // "acumCargo=..." expected in S-2200; "" none; nullptr refused
        const char *s2206;      // the same for S-2206
    } casos[] = {
        {"1244", "N", "N", "acumCargo=N", "acumCargo=N"},
        {"124-4", "S", "N", "acumCargo=S", "acumCargo=S"},
        {"1244", nullptr, "N", nullptr, nullptr},
        {"1244", nullptr, "S", "", nullptr},
        {"2011", nullptr, "N", nullptr, nullptr},
        {"2038", "N", "N", "acumCargo=N", "acumCargo=N"},
        {"2062", "S", "N", "", ""},
        {"2062", nullptr, "N", "", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.natJurid) + " " + (c.acumCargo ? c.acumCargo : "-") + " cadIni " + c.cadIni);
        admitida();
        exec(QStringLiteral("UPDATE EMPRESA SET ES1000_19 = ? WHERE CODIGO = 1"), {QString::fromLatin1(c.natJurid)});
        exec(QStringLiteral("UPDATE FUNCIONARIOS SET ES2200_ACUMCARGO = ?, ES2200_112 = ? WHERE CODIGO = 7"),
             {c.acumCargo ? QVariant(QString::fromLatin1(c.acumCargo)) : QVariant(), QString::fromLatin1(c.cadIni)});
        const AdmissaoS2200 adm = le();
        const std::pair<const char *, const char *> eventos[] = {{"S-2200", c.s2200}, {"S-2206", c.s2206}};
        for (const auto &[evento, esperado] : eventos) {
            SCOPED_TRACE(evento);
            const bool admissao = QLatin1String(evento) == QLatin1String("S-2200");
            const QStringList faltas = admissao ? faltasAdmissao(adm) : faltasAlteracaoContratual(adm);
            if (!esperado) {
                EXPECT_TRUE(faltas.contains(QStringLiteral("Cargo Público Acumulável"))) << faltas.join('|').toStdString();
                continue;
            }
            EXPECT_EQ(faltas, QStringList());
            const QByteArray ini = admissao ? s2200(adm) : s2206(adm);
            if (*esperado)
                EXPECT_TRUE(ini.contains(QByteArray(esperado) + "\r\ncodCateg=")) << ini.toStdString();
            else
                EXPECT_FALSE(ini.contains("acumCargo")) << ini.toStdString();
            EXPECT_EQ(errosXsd(ini), std::string());
        }
        exec(QStringLiteral("DELETE FROM FUNCIONARIOS WHERE CODIGO = 7"));
    }

    // The send is refused by name, nothing written nor logged.
    admitida();
    exec(QStringLiteral("UPDATE EMPRESA SET ES1000_19 = '1244' WHERE CODIGO = 1"));
    EnvioAdmissao a = envioAdmissao();
    prompter->clear();
    EXPECT_FALSE(a.alteracaoContratual(7, QString(), QDate(2026, 5, 20)).enviado);
    ASSERT_EQ(prompter->messages().size(), 1);
    EXPECT_TRUE(prompter->messages()[0].startsWith(QStringLiteral(
        "Alteração contratual (S-2206) do funcionário 7 - ANA PAULA D'ÁVILA não enviada: informe ")));
    EXPECT_TRUE(prompter->messages()[0].contains(QStringLiteral("Cargo Público Acumulável")));
    EXPECT_FALSE(troca.tem(QStringLiteral("S2206.INI")));
    EXPECT_EQ(logRows(QStringLiteral("S-2206")), 0);
}
