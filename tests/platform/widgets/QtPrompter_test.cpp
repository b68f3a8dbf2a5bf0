// The program's message boxes as a clerk sees them: a short text under a long title keeps
// the title whole.
#include "platform/widgets/QtPrompter.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zuzaz;

namespace {

// The width the title needs, as the box measures it (bold, with the frame's buttons).
int larguraDoTitulo(const QWidget &janela, const QString &titulo)
{
    QFont font = janela.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(titulo) + 150;
}

struct Caixa {
    QString titulo;
    int largura = 0;
    int precisa = 0;
};

// Answers the next message box with `botao` and notes its title and width as shown.
void responde(Caixa &vista, QMessageBox::StandardButton botao)
{
    QTimer::singleShot(0, [&vista, botao] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        vista.titulo = box->windowTitle();
        vista.largura = box->width();
        vista.precisa = larguraDoTitulo(*box, vista.titulo);
        box->button(botao)->click();
    });
}

} // namespace

TEST(QtPrompterCaixas, AShortTextKeepsItsTitleWhole)
{
    QtPrompter p;
    struct Caso {
        const char *nome;
        std::function<void(Caixa &)> mostra;
    } casos[] = {
        {"message", [&](Caixa &c) { responde(c, QMessageBox::Ok); p.showMessage(QStringLiteral("Ok"), Prompter::Icon::None); }},
        {"question",
         [&](Caixa &c) {
             responde(c, QMessageBox::No);
             EXPECT_FALSE(p.confirm(QStringLiteral("Sim?"),
                                    QStringLiteral("Confirma a liberação de todos os funcionários da folha")));
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        Caixa vista;
        caso.mostra(vista);
        ASSERT_FALSE(vista.titulo.isEmpty());
        EXPECT_GE(vista.largura, vista.precisa) << vista.titulo.toStdString();
    }
}
