// The risk periods (S-2240) of the eSocial complement's "Ambiente/Vinculos" tab, and the
// tab change that reads them again.
#include "FuncEsocial.h"

#include "FuncPaginas.h"

#include "data/CadeiasPorNome.h"
#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/RiscosAmbiente.h"
#include "esocial/ESocialDM.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBMemo.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

using paginas::editando;
using paginas::funcionarioAtual;

namespace {

QString S(const char *s)
{
    return QString::fromUtf8(s);
}

ClientDataSet *periodos()
{
    return cadeiaPorNome(DM_ESocial, "ES2240_CDS");
}

ClientDataSet *ambientes()
{
    return cadeiaPorNome(DM_ESocial, "ES2240Amb_CDS");
}

} // namespace

QWidget *TFR_FuncEsocial::montaRiscos()
{
    DataSource *periodosDS = fontePorNome(DM_ESocial, "ES2240_DS");
    DataSource *ambientesDS = fontePorNome(DM_ESocial, "ES2240Amb_DS");
    auto *riscos = new QGroupBox(S("Ambiente de Trabalho (S-2240)"));
    riscos->setObjectName(QStringLiteral("GBAmbiente"));
    auto *l = new QVBoxLayout(riscos);
    DBGrid2240 = new DBGrid(periodosDS);
    DBGrid2240->setObjectName(QStringLiteral("DBGrid2240"));
    DBGrid2240->setColumns({{QStringLiteral("DATA_INI"), S("19-Data"), 90},
                            {QStringLiteral("DATA_FIM"), S("Dt. Baixa"), 90},
                            {QStringLiteral("SIT_ES"), S("eSocial"), 60}});
    DBGrid2240->setReadOnly(true);
    DBGrid2240->setMinimumHeight(90);
    l->addWidget(DBGrid2240);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    for (const auto &[campo, rotulo] : {std::pair{"DATA_INI", "19-Data"}, std::pair{"DATA_FIM", "Dt. Baixa"}}) {
        auto *e = new DBDateEdit(periodosDS, QString::fromLatin1(campo));
        e->setObjectName(QStringLiteral("DB2240") + QString::fromLatin1(campo));
        e->setMaximumWidth(120);
        form->addRow(S(rotulo), e);
    }
    auto *obs = new DBMemo(periodosDS, QStringLiteral("OBSERVACAO"));
    obs->setObjectName(QStringLiteral("DB2240OBSERVACAO"));
    obs->setMaximumHeight(60);
    form->addRow(S("Observação"), obs);
    l->addLayout(form);
    auto *botoes = new QHBoxLayout;
    I_2240 = botaoNomeado(this, "I_2240", S("Incluir"));
    E_2240 = botaoNomeado(this, "E_2240", S("Excluir"));
    S_2240 = botaoNomeado(this, "S_2240", S("Salvar"));
    C_2240 = botaoNomeado(this, "C_2240", S("Cancelar"));
    B_2240 = botaoNomeado(this, "B_2240", S("Baixar"));
    for (QPushButton *b : {I_2240, E_2240, S_2240, C_2240, B_2240})
        botoes->addWidget(b);
    botoes->addStretch();
    l->addLayout(botoes);

    // The environments of the period at the cursor, listed.
    auto *amb = new QGroupBox(S("Ambientes do Período"));
    amb->setObjectName(QStringLiteral("GBAmbientes"));
    auto *la = new QVBoxLayout(amb);
    DBGridAmb = new DBGrid(ambientesDS);
    DBGridAmb->setObjectName(QStringLiteral("DBGridAmb"));
    DBGridAmb->setColumns({{QStringLiteral("COD_AMB"), S("Nome do Ambiente"), 200},
                           {QStringLiteral("DESC_ATV"), S("Descrição das Atividades"), 300}});
    DBGridAmb->setReadOnly(true);
    DBGridAmb->setMinimumHeight(90);
    la->addWidget(DBGridAmb);
    auto *botoesAmb = new QHBoxLayout;
    IA_2240 = botaoNomeado(this, "IA_2240", S("Incluir"));
    EA_2240 = botaoNomeado(this, "EA_2240", S("Excluir"));
    SA_2240 = botaoNomeado(this, "SA_2240", S("Salvar"));
    CA_2240 = botaoNomeado(this, "CA_2240", S("Cancelar"));
    for (QPushButton *b : {IA_2240, EA_2240, SA_2240, CA_2240})
        botoesAmb->addWidget(b);
    botoesAmb->addStretch();
    la->addLayout(botoesAmb);
    l->addWidget(amb);

    // The environment panel's buttons act on the periods.
    for (QPushButton *b : {I_2240, IA_2240})
        clique(b, [this] { I_2240Click(); });
    for (QPushButton *b : {E_2240, EA_2240})
        clique(b, [this] { E_2240Click(); });
    for (QPushButton *b : {S_2240, SA_2240})
        clique(b, [this] { S_2240Click(); });
    for (QPushButton *b : {C_2240, CA_2240})
        clique(b, [this] { C_2240Click(); });
    clique(B_2240, [this] { B_2240Click(); });
    if (ClientDataSet *p = periodos()) {
        connect(periodosDS, &DataSource::stateChanged, this, [this] { mostraBotoesRiscos(); });
        connect(p, &ClientDataSet::layoutReset, this, [this] { mostraBotoesRiscos(); });
        // The environments follow the period at the cursor.
        connect(p, &ClientDataSet::afterScrolled, this, [this] {
            if (ClientDataSet *q = periodos(); q && !editando(*q))
                guarded([this] { abreAmbientes(); });
        });
    }
    return riscos;
}

void TFR_FuncEsocial::abreRiscos()
{
    ClientDataSet *p = periodos();
    if (!p)
        return;
    p->close();
    p->paramByName(QStringLiteral("wmatfun")).setAsInteger(DMDados ? funcionarioAtual() : 0);
    p->open();
    abreAmbientes();
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::abreAmbientes()
{
    ClientDataSet *p = periodos();
    ClientDataSet *a = ambientes();
    if (!p || !a)
        return;
    const int periodo = p->active() && !p->isEmpty() ? int(p->fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
    a->close();
    a->paramByName(QStringLiteral("wid")).setAsInteger(periodo);
    a->open();
}

void TFR_FuncEsocial::PageControl1Change()
{
    // A period being typed is not thrown away by a tab change.
    if (ClientDataSet *p = periodos(); p && editando(*p))
        return;
    abreRiscos();
}

void TFR_FuncEsocial::mostraBotoesRiscos()
{
    if (!I_2240)
        return;
    ClientDataSet *p = periodos();
    const bool edita = p && editando(*p);
    const bool temPeriodo = p && p->active() && !p->isEmpty();
    for (QPushButton *b : {I_2240, IA_2240})
        b->setVisible(!edita && !temPeriodo);
    for (QPushButton *b : {E_2240, EA_2240})
        b->setVisible(!edita && temPeriodo);
    for (QPushButton *b : {S_2240, SA_2240, C_2240, CA_2240})
        b->setVisible(edita);
    B_2240->setVisible(!edita && temPeriodo);
}

void TFR_FuncEsocial::I_2240Click()
{
    ClientDataSet *p = periodos();
    const int codigo = DMDados ? funcionarioAtual() : 0;
    if (!p || codigo <= 0 || editando(*p))
        return;
    p->append();
    p->fieldByName(QStringLiteral("MATFUN")).setAsInteger(codigo);
    PageControl1->setCurrentWidget(TabAmbiente);
    if (auto *w = TabAmbiente->findChild<QWidget *>(QStringLiteral("DB2240DATA_INI")))
        w->setFocus();
}

void TFR_FuncEsocial::E_2240Click()
{
    if (ClientDataSet *p = periodos(); p && !editando(*p) && ExcluiPeriodoRisco(*p))
        abreAmbientes();
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::S_2240Click()
{
    if (ClientDataSet *p = periodos())
        GravaPeriodoRisco(*p);
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::C_2240Click()
{
    if (ClientDataSet *p = periodos())
        p->cancel();
    mostraBotoesRiscos();
}

void TFR_FuncEsocial::B_2240Click()
{
    ClientDataSet *p = periodos();
    if (!p || editando(*p))
        return;
    const QDate hoje = sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
    BaixaPeriodoRisco(*p, hoje);
    mostraBotoesRiscos();
}

} // namespace zuzaz
