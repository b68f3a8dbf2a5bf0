#include "FotoFunc.h"

#include "data/Dados.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/system/PathMapper.h"
#include "platform/widgets/DBImage.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <stdexcept>

namespace zuzaz {

TFR_FotoFunc::TFR_FotoFunc(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_FotoFunc"));
    setWindowTitle(QString::fromUtf8("TOLV - Foto do Funcionário"));
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setMinimumSize(360, 450);
    DBText1 = new QLabel(this);
    DBText1->setObjectName(QStringLiteral("DBText1"));
    DBText1->setAlignment(Qt::AlignCenter);
    QFont f = DBText1->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    DBText1->setFont(f);
    BitBtn1 = botaoNomeado(this, "BitBtn1", QStringLiteral("&Fechar"));

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Image1, 1);
    layout->addWidget(DBText1);
    layout->addLayout(rodape);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { done(mrCancel); });
}

void TFR_FotoFunc::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_FotoFunc::FormShow()
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active())
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    DBText1->setText(func.fieldByName(QStringLiteral("NOME")).asString().trimmed());
    Image1->clear();
    const QString arquivo = func.fieldByName(QStringLiteral("LOCAL_FOTO")).asString().trimmed();
    if (arquivo.isEmpty())
        return;
    QString motivo;
    const QPixmap imagem = carregaImagem(paths::mapPath(arquivo), &motivo);
    if (imagem.isNull())
        throw std::runtime_error(
            QStringLiteral("Não foi possível carregar a imagem %1%2").arg(arquivo, motivo).toStdString());
    // As large as the screen allows, in its own proportions.
    Image1->setPixmap(imagem.scaled(Image1->minimumSize().expandedTo(imagem.size().boundedTo(QSize(720, 900))),
                                    Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

} // namespace zuzaz
