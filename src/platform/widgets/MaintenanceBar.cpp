#include "MaintenanceBar.h"

#include "platform/ui/Prompter.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>
#include <QStyle>

namespace zuzaz {

MaintenanceBar::MaintenanceBar(DataSource *source, QWidget *parent, Qt::Orientation orientation)
    : QWidget(parent), m_cadastro(source, this)
{
    setObjectName(QStringLiteral("MaintenanceBar"));
    m_layout = new QBoxLayout(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom,
                              this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);

    BTNovo = makeButton(QStringLiteral("BTNovo"), QStringLiteral("Novo"));
    BTAlterar = makeButton(QStringLiteral("BTAlterar"), QStringLiteral("Alterar"));
    BTExcluir = makeButton(QStringLiteral("BTExcluir"), QStringLiteral("Excluir"));
    BTSalvar = makeButton(QStringLiteral("BTSalvar"), QStringLiteral("Salvar"));
    BTCancelar = makeButton(QStringLiteral("BTCancelar"), QStringLiteral("Cancelar"));
    BTNovo->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
    BTAlterar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    BTExcluir->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    BTSalvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BTCancelar->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    m_cadastro.setButton(CadastroPadrao::Novo, BTNovo);
    m_cadastro.setButton(CadastroPadrao::Alterar, BTAlterar);
    m_cadastro.setButton(CadastroPadrao::Excluir, BTExcluir);
    m_cadastro.setButton(CadastroPadrao::Salvar, BTSalvar);
    m_cadastro.setButton(CadastroPadrao::Cancelar, BTCancelar);
    m_layout->addStretch(1);
}

QPushButton *MaintenanceBar::makeButton(const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    b->setMinimumWidth(90);
    // Before the stretch of a horizontal bar, so the buttons stay together on the left.
    const int at = m_layout->count() > 0 && m_layout->itemAt(m_layout->count() - 1)->spacerItem()
                       ? m_layout->count() - 1
                       : m_layout->count();
    m_layout->insertWidget(at, b);
    return b;
}

QPushButton *MaintenanceBar::button(CadastroPadrao::Acao acao) const
{
    switch (acao) {
    case CadastroPadrao::Novo:
        return BTNovo;
    case CadastroPadrao::Alterar:
        return BTAlterar;
    case CadastroPadrao::Excluir:
        return BTExcluir;
    case CadastroPadrao::Salvar:
        return BTSalvar;
    case CadastroPadrao::Cancelar:
        return BTCancelar;
    }
    return nullptr;
}

QPushButton *MaintenanceBar::addButton(const QString &objectName, const QString &caption, Shown shown)
{
    QPushButton *b = makeButton(objectName, caption);
    if (shown == Shown::WhileBrowsing)
        m_cadastro.showWhileBrowsing(b);
    else if (shown == Shown::WhileEditing)
        m_cadastro.showWhileEditing(b);
    return b;
}

QPushButton *MaintenanceBar::addFechar()
{
    QPushButton *b = addButton(QStringLiteral("BTFechar"), QStringLiteral("&Fechar"), Shown::WhileBrowsing);
    // At the far end of the bar, apart from the maintenance buttons.
    m_layout->removeWidget(b);
    m_layout->addWidget(b);
    b->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    connect(b, &QPushButton::clicked, this, [this] {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(mrCancel);
        else
            window()->close();
    });
    return b;
}

} // namespace zuzaz
