#include "Ajudas.h"

#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/ManualAjuda.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

std::function<QString(QWidget *)> TFR_Ajudas::escolheArquivo = [](QWidget *parent) {
    return QFileDialog::getOpenFileName(parent, S("Arquivo de Ajuda"), QString(),
                                        S("Documentos (*.pdf);;Todos os arquivos (*)"));
};

namespace {

bool emEdicao(ClientDataSet *c)
{
    return c->active() && (c->state() == DataSetState::Insert || c->state() == DataSetState::Edit);
}

} // namespace

TFR_Ajudas::TFR_Ajudas(db::Connection *conexao, QWidget *parent)
    : QDialog(parent)
    , m_conexao(conexao)
{
    setObjectName(S("FR_Ajudas"));
    setWindowTitle(S("TOLV - Manual de Instruções"));

    Ajudas_CDS = new ClientDataSet(S("Ajudas_CDS"), this);
    Ajudas_CDS->setConnection(m_conexao);
    Ajudas_CDS->setCommandText(ConsultaGruposAjuda);
    Ajudas_CDS->setUpdateTable(S("AJUDAS_GRUPO"));
    Ajudas_CDS->setKeyFields(S("CODIGO"));
    AjudasDet_CDS = new ClientDataSet(S("AjudasDet_CDS"), this);
    AjudasDet_CDS->setConnection(m_conexao);
    AjudasDet_CDS->setCommandText(ConsultaTopicosAjuda);
    AjudasDet_CDS->setUpdateTable(S("AJUDAS_SUBGR"));
    AjudasDet_CDS->setKeyFields(S("CODIGO"));
    AjudasDet_CDS->setMasterSource(Ajudas_CDS, S("CODIGO"), S("WGR"));
    m_dsGrupos = new DataSource(Ajudas_CDS, this);
    m_dsTopicos = new DataSource(AjudasDet_CDS, this);

    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(S("Edit1"));
    DBGrid1 = new DBGrid(m_dsGrupos, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("DESCRICAO"), S("Descrição"), 520);
    DBGrid1->setReadOnly(true);
    DBGrid2 = new DBGrid(m_dsTopicos, this);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("DESCRICAO"), S("Descrição"), 520);
    DBGrid2->setReadOnly(true);
    auto *dica = new QLabel(S("Clique duplo no grid acima mostra ajuda detalhada do item "), this);

    PanelGrupo = new QGroupBox(S("Assuntos"), this);
    PanelGrupo->setObjectName(S("PanelGrupo"));
    EdGrupo = new DBEdit(m_dsGrupos, S("DESCRICAO"), PanelGrupo);
    EdGrupo->setObjectName(S("EdGrupo"));
    IncG = botaoNomeado(PanelGrupo, "IncG", S("Incluir"));
    ExcG = botaoNomeado(PanelGrupo, "ExcG", S("Excluir"));
    SalG = botaoNomeado(PanelGrupo, "SalG", S("Salvar"));
    CanG = botaoNomeado(PanelGrupo, "CanG", S("Cancelar"));
    auto *lg = new QVBoxLayout(PanelGrupo);
    auto *fg = new QFormLayout;
    fg->addRow(S("Descrição"), EdGrupo);
    lg->addLayout(fg);
    auto *bg = new QHBoxLayout;
    for (QPushButton *b : {IncG, ExcG, SalG, CanG})
        bg->addWidget(b);
    bg->addStretch();
    lg->addLayout(bg);

    PanelTopico = new QGroupBox(S("Tópicos"), this);
    PanelTopico->setObjectName(S("PanelTopico"));
    EdTopico = new DBEdit(m_dsTopicos, S("DESCRICAO"), PanelTopico);
    EdTopico->setObjectName(S("EdTopico"));
    EdArquivo = new DBEdit(m_dsTopicos, S("ARQUIVO"), PanelTopico);
    EdArquivo->setObjectName(S("EdArquivo"));
    IncSub = botaoNomeado(PanelTopico, "IncSub", S("Incluir"));
    ExcSub = botaoNomeado(PanelTopico, "ExcSub", S("Excluir"));
    SalSub = botaoNomeado(PanelTopico, "SalSub", S("Salvar"));
    CanSub = botaoNomeado(PanelTopico, "CanSub", S("Cancelar"));
    auto *lt = new QVBoxLayout(PanelTopico);
    auto *ft = new QFormLayout;
    ft->addRow(S("Descrição"), EdTopico);
    ft->addRow(S("Local e Nome do Arquivo"), EdArquivo);
    lt->addLayout(ft);
    auto *bt = new QHBoxLayout;
    for (QPushButton *b : {IncSub, ExcSub, SalSub, CanSub})
        bt->addWidget(b);
    bt->addStretch();
    lt->addLayout(bt);

    BitBtn1 = botaoNomeado(this, "BitBtn1", S("Fechar"));

    auto *pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(S("Pesquisar por assunto"), this));
    pesquisa->addWidget(Edit1, 1);
    auto *listas = new QVBoxLayout;
    listas->addLayout(pesquisa);
    listas->addWidget(DBGrid1, 1);
    listas->addWidget(DBGrid2, 1);
    listas->addWidget(dica);
    auto *manutencao = new QVBoxLayout;
    manutencao->addWidget(PanelGrupo);
    manutencao->addWidget(PanelTopico);
    manutencao->addStretch();
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(listas, 3);
    corpo->addLayout(manutencao, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(corpo, 1);
    layout->addLayout(rodape);
    resize(1000, 600);

    auto liga = [this](QPushButton *b, void (TFR_Ajudas::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(IncG, &TFR_Ajudas::IncGClick);
    liga(ExcG, &TFR_Ajudas::ExcGClick);
    liga(SalG, &TFR_Ajudas::SalGClick);
    liga(CanG, &TFR_Ajudas::CanGClick);
    liga(IncSub, &TFR_Ajudas::IncSubClick);
    liga(ExcSub, &TFR_Ajudas::ExcSubClick);
    liga(SalSub, &TFR_Ajudas::SalSubClick);
    liga(CanSub, &TFR_Ajudas::CanSubClick);
    liga(BitBtn1, &TFR_Ajudas::BitBtn1Click);
    connect(Edit1, &QLineEdit::textChanged, this, [this] { guarded([this] { Edit1Change(); }); });
    connect(DBGrid2, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { DBGrid2DblClick(); }); });
    for (ClientDataSet *c : {Ajudas_CDS, AjudasDet_CDS})
        connect(c, &ClientDataSet::stateChanged, this, [this] { mostraBotoes(); });
    mostraBotoes();
}

TFR_Ajudas::~TFR_Ajudas() = default;

void TFR_Ajudas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_Ajudas::FormShow()
{
    const bool suporte = sessao().NivelUsuario == 9;
    PanelGrupo->setVisible(suporte);
    PanelTopico->setVisible(suporte);
    Ajudas_CDS->close();
    Ajudas_CDS->paramByName(S("wtexto")).setValue(PadraoPesquisaAjuda(Edit1->text()));
    Ajudas_CDS->open();
    AjudasDet_CDS->close();
    AjudasDet_CDS->paramByName(S("wgr")).setValue(Ajudas_CDS->isEmpty()
                                                      ? QVariant(0)
                                                      : Ajudas_CDS->fieldByName(S("CODIGO")).value());
    AjudasDet_CDS->open();
    mostraBotoes();
}

void TFR_Ajudas::mostraBotoes()
{
    const bool grupoEditando = emEdicao(Ajudas_CDS);
    const bool topicoEditando = emEdicao(AjudasDet_CDS);
    IncG->setVisible(!grupoEditando);
    ExcG->setVisible(!grupoEditando);
    SalG->setVisible(grupoEditando);
    CanG->setVisible(grupoEditando);
    IncSub->setVisible(!topicoEditando);
    ExcSub->setVisible(!topicoEditando);
    SalSub->setVisible(topicoEditando);
    CanSub->setVisible(topicoEditando);
}

void TFR_Ajudas::Edit1Change()
{
    // The typed text is bound as a pattern: a quote in it is searched for, not run.
    Ajudas_CDS->close();
    Ajudas_CDS->paramByName(S("wtexto")).setValue(PadraoPesquisaAjuda(Edit1->text()));
    Ajudas_CDS->open();
}

void TFR_Ajudas::DBGrid2DblClick()
{
    if (!AjudasDet_CDS->active() || AjudasDet_CDS->isEmpty())
        return;
    const QString arquivo = AjudasDet_CDS->fieldByName(S("ARQUIVO")).asString().trimmed();
    if (arquivo.isEmpty() || !QFileInfo::exists(arquivo)) {
        ShowMessage(TextoAjudaNaoLocalizada);
        return;
    }
    hide();
    runAction(S("TFR_VerPDF"), this,
              {{S("documento"), arquivo}, {S("descricao"), AjudasDet_CDS->fieldByName(S("DESCRICAO")).asString()}});
    show();
}

void TFR_Ajudas::IncGClick()
{
    Ajudas_CDS->append();
    EdGrupo->setFocus();
}

void TFR_Ajudas::ExcGClick()
{
    if (Ajudas_CDS->isEmpty())
        return;
    // A subject with topics stays: its topics would point at a subject nobody sees.
    const QString recusa =
        RecusaExclusaoGrupoAjuda(*m_conexao, Ajudas_CDS->fieldByName(S("CODIGO")).asInteger(),
                                 Ajudas_CDS->fieldByName(S("DESCRICAO")).asString());
    if (!recusa.isEmpty()) {
        ShowMessage(recusa);
        return;
    }
    // The removal is written at once, so closing the screen cannot lose it.
    Ajudas_CDS->deleteRecord();
    Ajudas_CDS->applyUpdates(0);
}

void TFR_Ajudas::SalGClick()
{
    Ajudas_CDS->post();
    Ajudas_CDS->applyUpdates(0);
    Ajudas_CDS->refresh();
}

void TFR_Ajudas::CanGClick()
{
    Ajudas_CDS->cancel();
}

void TFR_Ajudas::IncSubClick()
{
    if (Ajudas_CDS->isEmpty()) {
        ShowMessage(S("Inclua ou escolha primeiro o assunto do tópico."));
        return;
    }
    const QString arquivo = escolheArquivo ? escolheArquivo(this) : QString();
    if (arquivo.isEmpty())
        return;
    AjudasDet_CDS->append();
    AjudasDet_CDS->fieldByName(S("ARQUIVO")).setAsString(arquivo);
    AjudasDet_CDS->fieldByName(S("ID_GRUPO")).setAsInteger(Ajudas_CDS->fieldByName(S("CODIGO")).asInteger());
    EdTopico->setFocus();
}

void TFR_Ajudas::ExcSubClick()
{
    if (AjudasDet_CDS->isEmpty())
        return;
    AjudasDet_CDS->deleteRecord();
    AjudasDet_CDS->applyUpdates(0);
}

void TFR_Ajudas::SalSubClick()
{
    AjudasDet_CDS->post();
    AjudasDet_CDS->applyUpdates(0);
    AjudasDet_CDS->refresh();
}

void TFR_Ajudas::CanSubClick()
{
    AjudasDet_CDS->cancel();
}

void TFR_Ajudas::BitBtn1Click()
{
    AjudasDet_CDS->close();
    Ajudas_CDS->close();
    done(2);
}

} // namespace zuzaz
