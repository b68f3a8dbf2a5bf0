#include "CadastroPadrao.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FieldDataLink.h"
#include "platform/widgets/FormHelpers.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>

namespace zuzaz {

namespace {

// Watches the screen of a maintenance pattern: Esc or the title bar's close while the
// dataset edits asks before anything typed is dropped, and the edit is cancelled once
// the screen is gone.
class CloseGuard : public QObject {
public:
    CloseGuard(CadastroPadrao *cadastro, QWidget *window) : QObject(window), m_cadastro(cadastro) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_cadastro)
            return false;
        if (event->type() == QEvent::Hide && watched == parent()) {
            if (m_closing && m_cadastro->editing())
                guarded([this] { m_cadastro->run(CadastroPadrao::Cancelar); });
            // The clerk chose to drop a change a save refused.
            if (m_closing && m_descartaPendentes)
                if (ClientDataSet *ds = m_cadastro->dataSet(); ds && ds->active())
                    guarded([ds] { ds->cancelUpdates(); });
            m_closing = false;
            m_descartaPendentes = false;
            return false;
        }
        const bool esc = event->type() == QEvent::KeyPress && qobject_cast<QDialog *>(watched)
                         && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
                         && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier;
        const bool close = event->type() == QEvent::Close && watched == parent();
        if (!esc && !close)
            return false;
        // A save the database refused keeps the typed values in the row, not yet written
        // (the dataset browses again): closing asks before they are dropped.
        const bool pendentes = !m_cadastro->editing() && naoGravados();
        if (!m_cadastro->editing() && !pendentes)
            return false;
        if ((pendentes || m_cadastro->hasChanges()) &&
            !prompter().confirm(TextoAbandonaAlteracoes, QStringLiteral("Confirmação"))) {
            event->ignore();
            return true;
        }
        m_descartaPendentes = pendentes;
        // The screen may still refuse to close (its own rules): the edit is dropped only
        // when it does.
        m_closing = true;
        QTimer::singleShot(0, this, [this] { m_closing = false; });
        return false;
    }

private:
    bool naoGravados() const
    {
        ClientDataSet *ds = m_cadastro->dataSet();
        return ds && ds->active() && ds->changeCount() > 0;
    }

    QPointer<CadastroPadrao> m_cadastro;
    bool m_closing = false;
    bool m_descartaPendentes = false;
};

} // namespace

bool SalvaRegistro(ClientDataSet &dataSet)
{
    FieldDataLink::updateRecord(&dataSet);
    if (dataSet.state() == DataSetState::Edit || dataSet.state() == DataSetState::Insert)
        dataSet.post();
    if (dataSet.changeCount() == 0)
        return true;
    return dataSet.applyUpdates(0) == 0;
}

CadastroPadrao::CadastroPadrao(DataSource *source, QObject *parent) : QObject(parent), m_source(source)
{
    if (source) {
        connect(source, &DataSource::stateChanged, this, [this] { updateState(); });
        connect(source, &QAbstractItemModel::modelReset, this, [this] { updateState(); });
    }
}

ClientDataSet *CadastroPadrao::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

void CadastroPadrao::setButton(Acao acao, QAbstractButton *button)
{
    Steps &s = m_steps[acao];
    if (s.button)
        disconnect(s.button, nullptr, this, nullptr);
    s.button = button;
    if (button && acao == Cancelar)
        setLeavesWithoutChecks(button);
    if (button)
        connect(button, &QAbstractButton::clicked, this, [this, acao] { click(acao); });
    updateState();
}

QAbstractButton *CadastroPadrao::button(Acao acao) const
{
    return m_steps[acao].button;
}

void CadastroPadrao::follow(QWidget *widget, bool whileEditing, bool visibility)
{
    if (!widget)
        return;
    m_followers.push_back({widget, whileEditing, visibility});
    updateState();
}

void CadastroPadrao::showWhileBrowsing(QWidget *widget)
{
    follow(widget, false, true);
}

void CadastroPadrao::showWhileEditing(QWidget *widget)
{
    follow(widget, true, true);
}

void CadastroPadrao::enableWhileBrowsing(QWidget *widget)
{
    follow(widget, false, false);
}

void CadastroPadrao::enableWhileEditing(QWidget *widget)
{
    follow(widget, true, false);
}

void CadastroPadrao::setBefore(Acao acao, std::function<bool()> hook)
{
    m_steps[acao].before = std::move(hook);
}

void CadastroPadrao::setAfter(Acao acao, std::function<void()> hook)
{
    m_steps[acao].after = std::move(hook);
}

void CadastroPadrao::setAction(Acao acao, std::function<void()> action)
{
    m_steps[acao].action = std::move(action);
}

bool CadastroPadrao::editing() const
{
    ClientDataSet *ds = dataSet();
    return ds && (ds->state() == DataSetState::Edit || ds->state() == DataSetState::Insert);
}

bool CadastroPadrao::hasChanges() const
{
    ClientDataSet *ds = dataSet();
    return editing() && (ds->modified() || FieldDataLink::hasChanges(ds));
}

void CadastroPadrao::guardWindow()
{
    if (!m_guardsClosing)
        return;
    QWidget *anchor = nullptr;
    for (const Steps &s : m_steps)
        if (s.button) {
            anchor = s.button;
            break;
        }
    if (!anchor)
        anchor = qobject_cast<QWidget *>(parent());
    if (!anchor)
        return;
    QWidget *window = anchor->window();
    if (window == m_guardedWindow)
        return;
    m_guardedWindow = window;
    window->installEventFilter(new CloseGuard(this, window));
}

void CadastroPadrao::updateState()
{
    const bool edit = editing();
    if (edit)
        guardWindow();
    for (int a = Novo; a <= Cancelar; ++a) {
        QAbstractButton *b = m_steps[a].button;
        if (!b)
            continue;
        const bool editingButton = a == Salvar || a == Cancelar;
        b->setVisible(editingButton == edit);
    }
    for (const Follower &f : m_followers) {
        if (!f.widget)
            continue;
        const bool on = f.whileEditing == edit;
        if (f.visibility)
            f.widget->setVisible(on);
        else
            f.widget->setEnabled(on);
    }
}

bool CadastroPadrao::run(Acao acao)
{
    try {
        const bool done = runStandard(acao);
        if (done)
            emit actionDone(acao);
        return done;
    } catch (const Abort &) {
        return false;
    }
}

bool CadastroPadrao::click(Acao acao)
{
    bool done = false;
    guarded([&] { done = run(acao); });
    updateState();
    return done;
}

bool CadastroPadrao::runStandard(Acao acao)
{
    ClientDataSet *ds = dataSet();
    if (!ds)
        return false;
    const Steps &s = m_steps[acao];

    // Rights first (they show their own refusal).
    if (!m_tabela.isEmpty()) {
        if (acao == Novo && !verificaAcesso(Operacao::Incluir, m_tabela, ds))
            return false;
        if (acao == Alterar && !verificaAcesso(Operacao::Alterar, m_tabela, ds))
            return false;
        if (acao == Excluir && !verificaAcesso(Operacao::Excluir, m_tabela, ds))
            return false;
    }
    // What was typed goes into the row before Save looks at it; Cancel drops it unread.
    if (acao == Salvar)
        FieldDataLink::updateRecord(ds);
    if (acao == Cancelar)
        FieldDataLink::discardChanges(ds);

    if (s.before && !s.before())
        return false;

    if (s.action) {
        s.action();
    } else {
        switch (acao) {
        case Novo:
            if (m_append)
                ds->append();
            else
                ds->insert();
            break;
        case Alterar:
            ds->edit();
            break;
        case Excluir:
            if (!ConfirmaExclusao(*ds))
                return false;
            break;
        case Salvar:
            if (!SalvaRegistro(*ds))
                return false;
            break;
        case Cancelar:
            ds->cancel();
            break;
        }
    }
    if (s.after)
        s.after();
    return true;
}

} // namespace zuzaz
