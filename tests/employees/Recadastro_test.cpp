// Re-registration on the demo company: the CPF checks of a new employee, his defaults and
// save, and the declaration printed for the employee shown (with ZUZAZ_FUNCIONARIO_PDF=<folder>
// written there to look at).
#include "app/ShellFixture.h"
#include "employees/Recadastro.h"
#include "employees/screens/PrintRecadI.h"
#include "employees/screens/Recadastro.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/report/PreparedReport.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

class RecadastroDemo : public test::ShellFixture {
protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        demo();
        Sessao &s = sessao();
        s.CodEmpresa = 1;
        s.NumTabSalarios = 1;
        // company 2 holds a person whose CPF company 1 does not know
        exec(S("INSERT INTO EMPRESA (CODIGO, NOME) VALUES (2, 'FUNDO')"));
        exec(S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, CPF) VALUES (1, 2, 'OUTRA PESSOA', '52831674026')"));
    }
    db::Connection &con() { return dados->TOLV.connection(); }
    int funcionarios(int emp) { return scalar(S("SELECT COUNT(*) FROM FUNCIONARIOS WHERE EMP = ?"), {emp}).toInt(); }
};

TEST_F(RecadastroDemo, CpfOfANewEmployeeIsCheckedAgainstEveryCompany)
{
    const struct {
        const char *cpf;
        SituacaoCpf situacao;
        const char *mensagem;
    } casos[] = {
        {"", SituacaoCpf::Aceito, ""},
        {"3184762050", SituacaoCpf::Curto, "Numero do CPF está vazio ou com menos de 11 digitos"},
        {"318.476.205-0", SituacaoCpf::Curto, "Numero do CPF está vazio ou com menos de 11 digitos"},
        {"31847620500", SituacaoCpf::Invalido, "O CPF informado é invalido"},
        {"31847620507", SituacaoCpf::JaCadastrado, "CPF já cadastrado"},      // employee 1 of company 1
        {"528.316.740-26", SituacaoCpf::JaCadastrado, "CPF já cadastrado"},   // company 2's, typed with its mask
        {"36190457800", SituacaoCpf::Aceito, ""},
    };
    for (const auto &c : casos) {
        const ChecagemCpf r = ChecaCpfRecadastro(con(), S(c.cpf));
        EXPECT_EQ(r.situacao, c.situacao) << c.cpf;
        EXPECT_EQ(r.mensagem, S(c.mensagem)) << c.cpf;
    }
}

TEST_F(RecadastroDemo, NewEmployeeGetsTheDefaultsAndARegisteredCpfCancelsHim)
{
    TFR_Recadastro tela(*dados);
    tela.show();
    ClientDataSet &f = *dados->CDS_Funcionarios;
    ASSERT_TRUE(f.active()) << "opened on the session company for a user who only re-registers";
    const int antes = f.recordCount();
    const int maior = scalar(S("SELECT MAX(CODIGO) FROM FUNCIONARIOS")).toInt();
    EXPECT_TRUE(dados->CDS_Cargos->active());

    // the CPF of company 2's employee: refused, the new row dropped
    ASSERT_TRUE(tela.cadastro().run(CadastroPadrao::Novo));
    EXPECT_EQ(f.fieldByName(S("CODIGO")).asInteger(), maior + 1);
    f.fieldByName(S("CPF")).setValue(S("52831674026"));
    tela.EdCPFExit();
    EXPECT_EQ(prompter->messages().value(0), S("CPF já cadastrado"));
    EXPECT_EQ(f.state(), DataSetState::Browse);
    EXPECT_EQ(f.recordCount(), antes);

    // a fresh CPF: saved with the re-registration defaults after the question
    ASSERT_TRUE(tela.cadastro().run(CadastroPadrao::Novo));
    f.fieldByName(S("CPF")).setValue(S("36190457800"));
    tela.EdCPFExit();
    EXPECT_EQ(f.state(), DataSetState::Insert);
    f.fieldByName(S("NOME")).setValue(S("SERVIDOR RECADASTRADO"));
    prompter->answerConfirm(false);
    EXPECT_FALSE(tela.cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(f.state(), DataSetState::Insert) << "No keeps the row being edited";
    prompter->answerConfirm(true);
    ASSERT_TRUE(tela.cadastro().run(CadastroPadrao::Salvar)) << prompter->messages().join(S("|")).toStdString();
    const auto r = exec(S("SELECT EMP, RAIS_VINC, SIGA_CLASSE, TIPO_SIGA, TIPO_CARGO, NOME FROM FUNCIONARIOS "
                          "WHERE CPF = '36190457800'"));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.rows[0][0].toInt(), 1);
    EXPECT_EQ(r.rows[0][1].toInt(), 31);
    EXPECT_EQ(r.rows[0][2].toString(), S("9"));
    EXPECT_EQ(r.rows[0][3].toInt(), 99);
    EXPECT_EQ(r.rows[0][4].toInt(), 3);
    EXPECT_EQ(funcionarios(2), 1);

    // an employee's CPF edited: none of the new employee's checks
    prompter->clear();
    ASSERT_TRUE(f.locate(S("CODIGO"), {2}));
    ASSERT_TRUE(tela.cadastro().run(CadastroPadrao::Alterar));
    f.fieldByName(S("CPF")).setValue(S("52831674026"));
    tela.EdCPFExit();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(f.state(), DataSetState::Edit);
    tela.cadastro().run(CadastroPadrao::Cancelar);
}

TEST_F(RecadastroDemo, DeclarationPrintsTheEmployeeShownAndLeavesTheList)
{
    TFR_Recadastro tela(*dados);
    tela.show();
    ClientDataSet &f = *dados->CDS_Funcionarios;
    const int antes = f.recordCount();
    ASSERT_TRUE(f.locate(S("CODIGO"), {1}));

    QString texto;
    int paginas = 0;
    prompter->answerModal([&](QObject *form) {
        if (auto *p = qobject_cast<report::ReportPreview *>(form)) {
            paginas = p->report().pageCount();
            QStringList t;
            for (int i = 1; i <= paginas; ++i)
                t += p->report().pageTexts(i);
            texto = t.join(QLatin1Char('\n'));
        }
        return 1;
    });
    tela.ImprimeClick();
    EXPECT_EQ(paginas, 1);
    EXPECT_TRUE(texto.contains(S("Declaração de não acumulação de cargos")));
    EXPECT_TRUE(texto.contains(S("MARIA DAS DORES OLIVEIRA")));
    EXPECT_TRUE(texto.contains(S("318.476.205-07")));
    EXPECT_TRUE(texto.contains(S("13.927.581/0001-53")));
    EXPECT_TRUE(texto.contains(S("Assinatura do Funcionário")));
    EXPECT_TRUE(texto.contains(S("PRACA DA MATRIZ, 100 - CENTRO - CEP 44990-000 - VALE DO RIO CLARO/BA - Fone: (75)3333-1000")));
    EXPECT_EQ(f.recordCount(), antes);
    EXPECT_EQ(f.fieldByName(S("CODIGO")).asInteger(), 1);

    const QString fotos = qEnvironmentVariable("ZUZAZ_GRAB_DIR");
    if (!fotos.isEmpty()) {
        QDir().mkpath(fotos);
        tela.grab().save(QDir(fotos).filePath(S("Recadastro.png")));
    }

    const QString pasta = qEnvironmentVariable("ZUZAZ_FUNCIONARIO_PDF");
    if (!pasta.isEmpty()) {
        TFR_PrintRecadI form(con());
        ASSERT_TRUE(form.abre(1, 1));
        QDir().mkpath(pasta);
        form.RLReport1->saveToFile(QDir(pasta).filePath(S("recadastro.pdf")));
    }
}

TEST(RecadastroTextos, BlanksStayWhereTheRecordHasNothing)
{
    DadosDeclaracaoRecadastro d;
    d.nome = S("ANA");
    d.cpf = S("31847620507");
    d.codigo = 7;
    const QString p = ParagrafoIdentificacaoRecadastro(d);
    EXPECT_TRUE(p.contains(S("eu, ANA, portador(a) da Cédula de Identidade nº ____")));
    EXPECT_TRUE(p.contains(S("CPF sob o nº 318.476.205-07, matrícula nº 7,")));
    EXPECT_TRUE(p.contains(S("incisos XVI e XVII do artigo 37")));
    EXPECT_TRUE(p.contains(S("domiciliado(a) à ________________________________________, nº ______, bairro")));
    // the house number after the street
    d.endereco = S("RUA DAS FLORES");
    d.numero = S("245");
    d.bairro = S("CENTRO");
    EXPECT_TRUE(ParagrafoIdentificacaoRecadastro(d).contains(S("domiciliado(a) à RUA DAS FLORES, nº 245, bairro CENTRO,")));
    EXPECT_EQ(EnderecoEmpregadorRecadastro(S("RUA A"), S(""), S(""), S(""), S("CIDADE"), S(""), S("")), S("RUA A - CIDADE"));
}

} // namespace
