// The employee's photo on the record: attached from a file, enlarged, cleared.
#include "RegistroFixture.h"
#include "employees/screens/FotoFunc.h"
#include "employees/screens/TelasEmployees.h"

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zuzaz::test {
namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

class FotoFuncionario : public RegistroFixture {
protected:
    QTemporaryDir pasta;
    QString foto;

    void SetUp() override
    {
        RegistroFixture::SetUp();
        preparaRegistro(QStringLiteral("122026"), QDate(2026, 12, 15));
        registraTelasEmployees();
        foto = pasta.filePath(S("jose.png"));
        QImage imagem(30, 40, QImage::Format_RGB32);
        imagem.fill(Qt::darkCyan);
        ASSERT_TRUE(imagem.save(foto));
        abreRegistro(2);
    }
    QVariant gravada() { return scalar(S("select LOCAL_FOTO from FUNCIONARIOS where CODIGO = 2 and EMP = 1")); }
};

TEST_F(FotoFuncionario, AttachEnlargeAndClear)
{
    ASSERT_EQ(tela->BtFoto->text(), S("Anexar Foto"));
    ASSERT_TRUE(gravada().isNull());

    // A cancelled choice writes nothing; the row is left for the bar's save or cancel.
    tela->escolheFoto = [] { return QString(); };
    tela->BtFotoClick();
    EXPECT_TRUE(gravada().isNull());
    EXPECT_EQ(func().state(), DataSetState::Edit);
    func().cancel();

    tela->escolheFoto = [this] { return foto; };
    QString ampliada;
    prompter->answerModal([&](QObject *f) {
        auto *t = qobject_cast<TFR_FotoFunc *>(f);
        t->FormShow();
        ampliada = t->DBText1->text();
        EXPECT_FALSE(t->Image1->pixmap().isNull());
        EXPECT_EQ(t->windowTitle(), S("TOLV - Foto do Funcionário"));
        return int(mrCancel);
    });
    tela->BtFotoClick();
    EXPECT_EQ(gravada().toString(), foto) << "saved at once";
    EXPECT_EQ(func().state(), DataSetState::Browse);
    EXPECT_EQ(ampliada, S("JOSÉ ROBERTO DA SILVA")) << "the enlarged view opens at once";
    EXPECT_EQ(tela->BtFoto->text(), S("Ampliar"));
    EXPECT_FALSE(tela->LimpFoto->isHidden());
    EXPECT_FALSE(tela->Foto->pixmap().isNull());

    // "Ampliar" only shows it.
    prompter->clear();
    tela->escolheFoto = [] {
        ADD_FAILURE() << "no file is chosen for a photo on file";
        return QString();
    };
    tela->BtFotoClick();
    EXPECT_EQ(prompter->modalForms(), QStringList{S("FR_FotoFunc")});

    tela->LimpFotoClick();
    EXPECT_TRUE(gravada().isNull() || gravada().toString().isEmpty());
    EXPECT_EQ(tela->BtFoto->text(), S("Anexar Foto"));
    EXPECT_TRUE(tela->LimpFoto->isHidden());
}

TEST_F(FotoFuncionario, ClearingWhileTheRecordIsEditedGoesWithTheRecordsSave)
{
    exec(S("update FUNCIONARIOS set LOCAL_FOTO = ? where CODIGO = 2 and EMP = 1"), {foto});
    func().refresh();
    ASSERT_TRUE(func().locate(S("CODIGO"), {2}));
    func().edit();
    func().fieldByName(S("NOME")).setAsString(S("JOSÉ ROBERTO DA SILVA JÚNIOR"));
    tela->LimpFotoClick();
    EXPECT_EQ(func().state(), DataSetState::Edit) << "the clerk's change is not saved behind his back";
    EXPECT_EQ(gravada().toString(), foto);
    EXPECT_EQ(scalar(S("select NOME from FUNCIONARIOS where CODIGO = 2 and EMP = 1")).toString(),
              S("JOSÉ ROBERTO DA SILVA"));
    EXPECT_TRUE(func().fieldByName(S("LOCAL_FOTO")).isNull());
    func().cancel();
}

TEST_F(FotoFuncionario, AnUnreadableFileIsReportedAndTheViewOpensWithoutPicture)
{
    exec(S("update FUNCIONARIOS set LOCAL_FOTO = ? where CODIGO = 2 and EMP = 1"), {pasta.filePath(S("sumiu.jpg"))});
    func().refresh();
    ASSERT_TRUE(func().locate(S("CODIGO"), {2}));
    TFR_FotoFunc t;
    EXPECT_THROW(t.FormShow(), std::runtime_error);
    EXPECT_EQ(t.DBText1->text(), S("JOSÉ ROBERTO DA SILVA"));
    EXPECT_TRUE(t.Image1->pixmap().isNull());
}

} // namespace
} // namespace zuzaz::test
