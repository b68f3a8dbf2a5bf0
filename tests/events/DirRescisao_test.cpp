#include "RescisaoFixture.h"

#include "events/TabelaDireitosOcorrencia.h"
#include "events/screens/DirRescisao.h"
#include "events/screens/TelasEvents.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>

namespace zuzaz::test {
namespace {

#define S QStringLiteral

// Occurrences 2 and 3 with rights rows for 2; occurrence 4 without a row.
class EditorDireitos : public RescisaoFixture {
protected:
    void SetUp() override
    {
        RescisaoFixture::SetUp();
        for (int c : {2, 3, 4})
            exec(S("insert into taboco (codigo, descricao) values (?, ?)"), {c, S("OCORRENCIA %1").arg(c)});
        exec(S("insert into rescisaodireitos (codigo, aviso, fgts, fgtsqt) values (2, 'S', 'S', 1)"));
        tela = std::make_unique<TFR_DirRescisao>(dados->CDS_DirRes);
    }
    int linhas(int codigo)
    {
        return scalar(S("select count(*) from rescisaodireitos where codigo = ?"), {codigo}).toInt();
    }
    // "&Novo", the code typed, "&Salvar".
    void novo(const QString &codigo)
    {
        tela->Barra->BTNovo->click();
        ASSERT_EQ(tela->Direitos_CDS->state(), DataSetState::Insert);
        digita(tela->EdCodigo, codigo);
    }
    // What the clerk types reaches the row when the edit commits.
    static void digita(DBEdit *edit, const QString &texto)
    {
        edit->setText(texto);
        Q_EMIT edit->textEdited(texto);
    }
    std::unique_ptr<TFR_DirRescisao> tela;
};

// The checks before a save: the code required, an occurrence of the table, never a second
// row of one occurrence; the row's own code passes when it is saved again.
TEST_F(EditorDireitos, SaveChecksTheOccurrenceCode)
{
    struct Caso {
        QVariant codigo, lido;
        const char *recusa;
    };
    const Caso casos[] = {
        {QVariant(), QVariant(), "Informe o código da ocorrência."},
        {S("  "), QVariant(), "Informe o código da ocorrência."},
        {S("x1"), QVariant(), "Código de ocorrência inválido: x1."},
        {9, QVariant(), "A ocorrência 9 não está cadastrada na tabela de ocorrências."},
        {2, QVariant(), "Já existem direitos rescisórios cadastrados para a ocorrência 2."},
        {2, 3, "Já existem direitos rescisórios cadastrados para a ocorrência 2."},
        {2, 2, nullptr},
        {3, QVariant(), nullptr},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo.toString().toStdString() + "/" + c.lido.toString().toStdString());
        const auto r = RecusaDireitosOcorrencia(conexao(), c.codigo, c.lido);
        EXPECT_EQ(r.value_or(QString()), c.recusa ? QString::fromUtf8(c.recusa) : QString());
    }
}

// The screen: refused saves say why and keep the typed row pending, nothing written; a
// good one writes the row with its flags and quantities at once.
TEST_F(EditorDireitos, NewRowRefusedOrWrittenWhole)
{
    EXPECT_EQ(tela->windowTitle(), S("TOLV - Direitos Rescisórios"));
    EXPECT_EQ(tela->Direitos_CDS->recordCount(), 1);
    EXPECT_EQ(tela->LBDescricao->text(), S("OCORRENCIA 2"));

    novo(S(""));
    tela->Barra->BTSalvar->click();
    EXPECT_EQ(tela->Direitos_CDS->state(), DataSetState::Insert);
    digita(tela->EdCodigo, S("2"));
    tela->Barra->BTSalvar->click();
    EXPECT_EQ(tela->Direitos_CDS->state(), DataSetState::Insert);
    EXPECT_EQ(prompter->messages(),
              (QStringList{S("Informe o código da ocorrência."),
                           S("Já existem direitos rescisórios cadastrados para a ocorrência 2.")}));
    EXPECT_EQ(linhas(2), 1);

    digita(tela->EdCodigo, S("3"));
    tela->CKDecPro->click();
    tela->CKFerVen->click();
    digita(tela->EdFerVenQt, S("2"));
    digita(tela->EdSaldo, S("15,5"));
    tela->Barra->BTSalvar->click();
    EXPECT_EQ(tela->Direitos_CDS->state(), DataSetState::Browse);
    EXPECT_EQ(prompter->messages().size(), 2);
    const auto r = exec(S("select aviso, decide, decpro, ferven, ferpro, fgts, saldo, fervenqt, fgtsqt "
                          "from rescisaodireitos where codigo = 3"));
    ASSERT_EQ(r.rows.size(), 1u);
    QStringList marcas;
    for (int i = 0; i < 6; ++i)
        marcas << r.rows[0][i].toString().trimmed();
    EXPECT_EQ(marcas.join(S(",")), S("N,N,S,S,N,N"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][6])->toPlainText(2), S("15.50"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][7])->toPlainText(2), S("2.00"));
    EXPECT_EQ(Currency::fromVariant(r.rows[0][8])->toPlainText(2), S("0.00"));
    EXPECT_EQ(tela->Direitos_CDS->fieldByName(S("CODIGO")).asInteger(), 3);
    EXPECT_EQ(tela->LBDescricao->text(), S("OCORRENCIA 3"));
    // ZUZAZ_TELAS_PNG=<folder> keeps a picture of the screen to look at
    if (const QString pasta = qEnvironmentVariable("ZUZAZ_TELAS_PNG"); !pasta.isEmpty()) {
        QDir().mkpath(pasta);
        tela->show();
        tela->grab().save(pasta + S("/TFR_DirRescisao.png"));
    }
}

// Altering: the row saved again under its own code; moved to a code another row has,
// refused; moved to a free occurrence, the old code is gone (one row, never two).
// A value the database refuses leaves the stored row as it was.
TEST_F(EditorDireitos, AlterKeepsOneRowPerOccurrence)
{
    exec(S("insert into rescisaodireitos (codigo) values (3)"));
    tela->FormShow();
    ASSERT_TRUE(tela->Direitos_CDS->locate(S("CODIGO"), {3}));

    tela->Barra->BTAlterar->click();
    tela->CKAviso->click();
    tela->Barra->BTSalvar->click();
    EXPECT_TRUE(prompter->messages().isEmpty());
    EXPECT_EQ(scalar(S("select aviso from rescisaodireitos where codigo = 3")).toString(), S("S"));

    tela->Barra->BTAlterar->click();
    digita(tela->EdCodigo, S("2"));
    tela->Barra->BTSalvar->click();
    EXPECT_EQ(prompter->messages(), QStringList{S("Já existem direitos rescisórios cadastrados para a ocorrência 2.")});
    EXPECT_EQ(tela->Direitos_CDS->state(), DataSetState::Edit);
    digita(tela->EdCodigo, S("4"));
    tela->Barra->BTSalvar->click();
    EXPECT_EQ(tela->Direitos_CDS->state(), DataSetState::Browse);
    EXPECT_EQ(linhas(3), 0);
    EXPECT_EQ(linhas(4), 1);
    EXPECT_EQ(linhas(2), 1);
    EXPECT_EQ(scalar(S("select aviso from rescisaodireitos where codigo = 4")).toString(), S("S"));

    // NUMERIC(9,2) cannot hold it: the save is refused and nothing changes
    tela->Barra->BTAlterar->click();
    tela->CKFgts->click();
    digita(tela->EdSaldo, S("100000000"));
    EXPECT_ANY_THROW(tela->Barra->cadastro().run(CadastroPadrao::Salvar));
    EXPECT_EQ(scalar(S("select fgts from rescisaodireitos where codigo = 4")).toString(), S("N"));
    EXPECT_EQ(Currency::fromVariant(scalar(S("select saldo from rescisaodireitos where codigo = 4")))->toPlainText(2),
              S("0.00"));
}

// "&Excluir" asks the shared question; No keeps the row, Yes deletes it at once.
TEST_F(EditorDireitos, DeleteAsksAndRemovesTheRow)
{
    prompter->answerConfirm(false);
    tela->Barra->BTExcluir->click();
    EXPECT_EQ(linhas(2), 1);
    prompter->answerConfirm(true);
    tela->Barra->BTExcluir->click();
    EXPECT_EQ(prompter->questions(), (QStringList{S("Excluir Este Registro ?"), S("Excluir Este Registro ?")}));
    EXPECT_EQ(linhas(2), 0);
    EXPECT_EQ(tela->Direitos_CDS->recordCount(), 0);
}

// Reached only by its name; the buttons carry the captions the clerk knows.
TEST_F(EditorDireitos, RegisteredByNameWithItsButtons)
{
    registraTelasEvents();
    ASSERT_TRUE(isScreenRegistered(S("TFR_DirRescisao")));
    const auto aberta = createScreen(S("TFR_DirRescisao"));
    ASSERT_TRUE(aberta);
    EXPECT_EQ(aberta->windowTitle(), S("TOLV - Direitos Rescisórios"));
    QStringList textos;
    for (QPushButton *b : {tela->Barra->BTNovo, tela->Barra->BTAlterar, tela->Barra->BTExcluir, tela->Barra->BTSalvar,
                           tela->Barra->BTCancelar, tela->BTFechar})
        textos << b->text();
    EXPECT_EQ(textos, (QStringList{S("&Novo"), S("&Alterar"), S("&Excluir"), S("&Salvar"), S("&Cancelar"),
                                   S("&Fechar")}));
    QStringList marcas;
    for (DBCheckBox *c : {tela->CKAviso, tela->CKDecIde, tela->CKDecPro, tela->CKFerVen, tela->CKFerPro, tela->CKFgts})
        marcas << c->text();
    EXPECT_EQ(marcas, (QStringList{S("Aviso Prévio"), S("Décimo Idenizado"), S("Dècimo Proporcional"),
                                   S("Férias Vencidas"), S("Férias Proporcinais"), S("Pg 40% FGTS")}));
}

} // namespace
} // namespace zuzaz::test
