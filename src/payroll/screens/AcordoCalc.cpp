#include "AcordoCalc.h"

#include "CalcZuzaz.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

bool editando(const ClientDataSet &d)
{
    return d.state() == DataSetState::Insert || d.state() == DataSetState::Edit;
}

} // namespace

AbaAcordo::AbaAcordo(TFR_CalcZuzaz &tela, TDMDados &dados)
    : m_dados(dados)
{
    setObjectName(QStringLiteral("TabAcordo"));
    MP936_CDS = new ClientDataSet(QStringLiteral("FuncMP936_CDS"), this);
    MP936_CDS->setConnection(&dados.TOLV.connection());
    MP936_CDS->setCommandText(QStringLiteral("SELECT * FROM FUNCIONARIOS_MP936 WHERE MATFUN = :wmat AND MESANO = :wmes "
                                             "AND EMPRESA = :wemp ORDER BY CODIGO"));
    MP936_CDS->setUpdateTable(QStringLiteral("FUNCIONARIOS_MP936"));
    MP936_CDS->setKeyFields(QStringLiteral("CODIGO"));
    MP936_Ds = new DataSource(MP936_CDS, this);

    auto *grade = new QGridLayout;
    auto periodo = [&](int linha, const QString &titulo, const char *ini, const char *fim, const char *dias,
                       const char *per) {
        grade->addWidget(new QLabel(titulo, this), linha, 0);
        auto *i = new DBDateEdit(MP936_Ds, QString::fromLatin1(ini), this);
        i->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(ini));
        auto *f = new DBDateEdit(MP936_Ds, QString::fromLatin1(fim), this);
        f->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(fim));
        auto *d = new DBEdit(MP936_Ds, QString::fromLatin1(dias), this);
        d->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(dias));
        grade->addWidget(new QLabel(QStringLiteral("Início"), this), linha, 1);
        grade->addWidget(i, linha, 2);
        grade->addWidget(new QLabel(QStringLiteral("Fim"), this), linha, 3);
        grade->addWidget(f, linha, 4);
        grade->addWidget(new QLabel(QStringLiteral("Dias"), this), linha, 5);
        grade->addWidget(d, linha, 6);
        if (per) {
            auto *p = new DBEdit(MP936_Ds, QString::fromLatin1(per), this);
            p->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(per));
            grade->addWidget(new QLabel(QStringLiteral("%"), this), linha, 7);
            grade->addWidget(p, linha, 8);
        }
    };
    periodo(0, QStringLiteral("Periodo de Trabalho no Mês"), "INI_TRAB", "FIM_TRAB", "DIAS_TRAB", nullptr);
    periodo(1, QStringLiteral("Período de Redução no Mês"), "INI_RED", "FIM_RED", "DIAS_RED", "PER_RED");
    periodo(2, QStringLiteral("Período de Suspensão no Mês"), "INI_SUSP", "FIM_SUSP", "DIAS_SUSP", "PER_SUSP");
    grade->setColumnStretch(9, 1);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BTIncVinc = botao("BTIncVinc", QStringLiteral("Incluir"));
    BTExcVinc = botao("BTExcVinc", QStringLiteral("Excluir"));
    BTSalVinc = botao("BTSalVinc", QStringLiteral("Salvar"));
    BTCanVinc = botao("BTCanVinc", QStringLiteral("Cancelar"));
    setLeavesWithoutChecks(BTCanVinc);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BTIncVinc, BTExcVinc, BTSalVinc, BTCanVinc})
        botoes->addWidget(b);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addStretch();
    layout->addLayout(botoes);

    auto liga = [this](QPushButton *b, void (AbaAcordo::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([&] { (this->*f)(); }); });
    };
    liga(BTIncVinc, &AbaAcordo::BTIncVincClick);
    liga(BTExcVinc, &AbaAcordo::BTExcVincClick);
    liga(BTSalVinc, &AbaAcordo::BTSalVincClick);
    liga(BTCanVinc, &AbaAcordo::BTCanVincClick);
    connect(MP936_Ds, &DataSource::stateChanged, this, [this] { MP936_DsStateChange(); });
    connect(dados.CDS_FolMes, &ClientDataSet::afterScrolled, this, [this, &tela] {
        if (tela.PageControl2->currentWidget() == this)
            guarded([&] { recarrega(); });
    });
    connect(tela.PageControl2, &QTabWidget::currentChanged, this, [this, &tela](int) {
        if (tela.PageControl2->currentWidget() == this)
            guarded([&] { recarrega(); });
    });
    MP936_DsStateChange();
}

void AbaAcordo::recarrega()
{
    if (editando(*MP936_CDS))
        MP936_CDS->cancel();
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    const Sessao &s = sessao();
    MP936_CDS->close();
    MP936_CDS->paramByName(QStringLiteral("wmat"))
        .setAsInteger(fol.active() && !fol.isEmpty() ? fol.fieldByName(QStringLiteral("MATFUN")).asInteger() : 0);
    MP936_CDS->paramByName(QStringLiteral("wmes")).setAsString(s.MesAno);
    MP936_CDS->paramByName(QStringLiteral("wemp")).setAsInteger(s.CodEmpresa);
    MP936_CDS->open();
    MP936_DsStateChange();
}

void AbaAcordo::MP936_DsStateChange()
{
    const bool e = editando(*MP936_CDS);
    const bool temLinha = MP936_CDS->active() && !MP936_CDS->isEmpty();
    BTIncVinc->setVisible(!e && !temLinha);
    BTExcVinc->setVisible(!e);
    BTSalVinc->setVisible(e);
    BTCanVinc->setVisible(e);
}

void AbaAcordo::BTIncVincClick()
{
    ClientDataSet &fol = *m_dados.CDS_FolMes;
    if (!fol.active() || fol.isEmpty())
        return;
    if (!MP936_CDS->active())
        recarrega();
    if (!MP936_CDS->isEmpty())
        return;  // one row per employee and month
    MP936_CDS->append();
    MP936_CDS->fieldByName(QStringLiteral("MATFUN")).setAsInteger(fol.fieldByName(QStringLiteral("MATFUN")).asInteger());
    MP936_CDS->fieldByName(QStringLiteral("MESANO")).setAsString(sessao().MesAno);
    // the calculation reads the agreement of the session's company
    MP936_CDS->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    if (auto *e = findChild<QWidget *>(QStringLiteral("EdINI_TRAB")))
        e->setFocus();
}

void AbaAcordo::BTSalVincClick()
{
    if (!editando(*MP936_CDS))
        return;
    for (DBEdit *e : findChildren<DBEdit *>())
        if (!e->commit())
            return;
    MP936_CDS->post();
    MP936_CDS->applyUpdates(0);
    MP936_CDS->refresh();
}

void AbaAcordo::BTCanVincClick()
{
    MP936_CDS->cancel();
}

void AbaAcordo::BTExcVincClick()
{
    if (!MP936_CDS->active())
        return;
    m_dados.ConfirmaExclusao(*MP936_CDS);
    MP936_DsStateChange();
}

void instalaAcordoCalc(TFR_CalcZuzaz &tela, TDMDados &dados)
{
    tela.PageControl2->addTab(new AbaAcordo(tela, dados), QStringLiteral("Acordo MP936"));
}

} // namespace zuzaz
