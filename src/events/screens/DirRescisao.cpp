#include "DirRescisao.h"

#include "events/TabelaDireitosOcorrencia.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBCheckBox.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

struct Marca {
    DBCheckBox *TFR_DirRescisao::*membro;
    const char *campo, *nome;
    QString titulo;
};

const char *const Quantidades[][2] = {{"SALDO", "EdSaldo"},       {"DECPROQT", "EdDecProQt"}, {"DECIDEQT", "EdDecIdeQt"},
                                      {"FERVENQT", "EdFerVenQt"}, {"FERPROQT", "EdFerProQt"}, {"FGTSQT", "EdFgtsQt"}};

} // namespace

TFR_DirRescisao::TFR_DirRescisao(db::Connection &conexao, QWidget *parent)
    : QDialog(parent)
    , m_c(conexao)
{
    setObjectName(S("FR_DirRescisao"));
    setWindowTitle(S("TOLV - Direitos Rescisórios"));

    Direitos_CDS = new ClientDataSet(S("Direitos_CDS"), this);
    Direitos_CDS->setConnection(&m_c);
    Direitos_CDS->setCommandText(ConsultaDireitosOcorrencia);
    Direitos_CDS->setUpdateTable(S("RESCISAODIREITOS"));
    Direitos_CDS->setKeyFields(S("CODIGO"));
    Direitos_CDS->setUpdateMode(UpdateMode::WhereChanged);
    DS_Direitos = new DataSource(Direitos_CDS, this);
    DS_Direitos->setObjectName(S("DS_Direitos"));

    DBGrid1 = new DBGrid(DS_Direitos, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 55);
    DBGrid1->addColumn(S("DESCRICAO"), S("Ocorrência"), 210);
    const std::pair<const char *, const char *> colunas[] = {{"AVISO", "Aviso"},     {"DECIDE", "13º Ind."},
                                                            {"DECPRO", "13º Prop."}, {"FERVEN", "Fér. Venc."},
                                                            {"FERPRO", "Fér. Prop."}, {"FGTS", "40% FGTS"},
                                                            {"SALDO", "Saldo"}};
    for (const auto &[campo, titulo] : colunas)
        DBGrid1->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo), 72);

    EdCodigo = new DBEdit(DS_Direitos, S("CODIGO"), this);
    EdCodigo->setObjectName(S("EdCodigo"));
    EdCodigo->setMaximumWidth(80);
    LBDescricao = new QLabel(this);
    LBDescricao->setObjectName(S("LBDescricao"));

    const Marca marcas[] = {{&TFR_DirRescisao::CKAviso, "AVISO", "CKAviso", S("Aviso Prévio")},
                            {&TFR_DirRescisao::CKDecIde, "DECIDE", "CKDecIde", S("Décimo Idenizado")},
                            {&TFR_DirRescisao::CKDecPro, "DECPRO", "CKDecPro", S("Dècimo Proporcional")},
                            {&TFR_DirRescisao::CKFerVen, "FERVEN", "CKFerVen", S("Férias Vencidas")},
                            {&TFR_DirRescisao::CKFerPro, "FERPRO", "CKFerPro", S("Férias Proporcinais")},
                            {&TFR_DirRescisao::CKFgts, "FGTS", "CKFgts", S("Pg 40% FGTS")}};
    auto *direitos = new QGroupBox(S("Direitos"), this);
    auto *gd = new QGridLayout(direitos);
    // Each right with its quantity beside it; the notice has none, the balance has no flag.
    DBEdit **edits[] = {&EdSaldo, &EdDecProQt, &EdDecIdeQt, &EdFerVenQt, &EdFerProQt, &EdFgtsQt};
    for (size_t i = 0; i < std::size(Quantidades); ++i) {
        *edits[i] = new DBEdit(DS_Direitos, QString::fromLatin1(Quantidades[i][0]), direitos);
        (*edits[i])->setObjectName(QString::fromLatin1(Quantidades[i][1]));
        (*edits[i])->setMaximumWidth(90);
    }
    int linha = 0;
    gd->addWidget(new QLabel(S("Quantidade"), direitos), linha++, 1);
    for (const Marca &m : marcas) {
        auto *ck = new DBCheckBox(DS_Direitos, QString::fromLatin1(m.campo), m.titulo, direitos);
        ck->setObjectName(QString::fromLatin1(m.nome));
        ck->setValues(S("S"), S("N"));
        this->*m.membro = ck;
        gd->addWidget(ck, linha, 0);
        DBEdit *qt = nullptr;
        if (ck == CKDecIde)
            qt = EdDecIdeQt;
        else if (ck == CKDecPro)
            qt = EdDecProQt;
        else if (ck == CKFerVen)
            qt = EdFerVenQt;
        else if (ck == CKFerPro)
            qt = EdFerProQt;
        else if (ck == CKFgts)
            qt = EdFgtsQt;
        if (qt)
            gd->addWidget(qt, linha, 1);
        ++linha;
    }
    gd->addWidget(new QLabel(S("Saldo"), direitos), linha, 0);
    gd->addWidget(EdSaldo, linha, 1);
    gd->setColumnStretch(2, 1);

    Barra = new MaintenanceBar(DS_Direitos, this);
    Barra->setObjectName(S("Barra"));
    Barra->BTNovo->setText(S("&Novo"));
    Barra->BTAlterar->setText(S("&Alterar"));
    Barra->BTExcluir->setText(S("&Excluir"));
    Barra->BTSalvar->setText(S("&Salvar"));
    Barra->BTCancelar->setText(S("&Cancelar"));
    BTFechar = Barra->addFechar();

    auto *codigo = new QHBoxLayout;
    codigo->addWidget(new QLabel(S("Código da Ocorrência"), this));
    codigo->addWidget(EdCodigo);
    codigo->addWidget(LBDescricao, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(codigo);
    layout->addWidget(direitos);
    layout->addWidget(Barra);
    resize(820, 600);

    CadastroPadrao &c = Barra->cadastro();
    c.setTabela(S("RESCISAODIREITOS"));
    c.enableWhileBrowsing(DBGrid1);
    c.setAfter(CadastroPadrao::Novo, [this] {
        for (const char *f : {"AVISO", "DECIDE", "DECPRO", "FERVEN", "FERPRO", "FGTS"})
            Direitos_CDS->fieldByName(QString::fromLatin1(f)).setAsString(S("N"));
        for (const auto &q : Quantidades)
            Direitos_CDS->fieldByName(QString::fromLatin1(q[0])).setAsCurrency(Currency());
        EdCodigo->setFocus();
    });
    c.setAfter(CadastroPadrao::Alterar, [this] { EdCodigo->setFocus(); });
    c.setBefore(CadastroPadrao::Salvar, [this] { return antesDeSalvar(); });
    c.setAfter(CadastroPadrao::Salvar, [this] {
        const QVariant codigo = Direitos_CDS->fieldByName(S("CODIGO")).value();
        Direitos_CDS->refresh();
        Direitos_CDS->locate(S("CODIGO"), {codigo});
    });
    connect(Direitos_CDS, &ClientDataSet::afterScrolled, this, [this] { mostraDescricao(); });
    connect(Direitos_CDS, &ClientDataSet::layoutReset, this, [this] { mostraDescricao(); });
    onExit(EdCodigo, [this] {
        if (Barra->cadastro().editing() && EdCodigo->commit())
            mostraDescricao();
    });
    FormShow();
}

void TFR_DirRescisao::FormShow()
{
    Direitos_CDS->close();
    Direitos_CDS->open();
    mostraDescricao();
}

bool TFR_DirRescisao::antesDeSalvar()
{
    Field &codigo = Direitos_CDS->fieldByName(S("CODIGO"));
    const QVariant lido = Direitos_CDS->state() == DataSetState::Insert ? QVariant() : codigo.oldValue();
    if (const auto recusa = RecusaDireitosOcorrencia(m_c, codigo.value(), lido)) {
        ShowMessage(*recusa);
        EdCodigo->setFocus();
        return false;
    }
    return true;
}

void TFR_DirRescisao::mostraDescricao()
{
    QString texto;
    if (Direitos_CDS->active() && !Direitos_CDS->isEmpty()) {
        const Field &codigo = Direitos_CDS->fieldByName(S("CODIGO"));
        if (!codigo.isNull()) {
            const auto r = m_c.execute(S("select descricao from taboco where codigo = ?"), {codigo.value()});
            texto = r.rows.empty() ? S("Ocorrência não cadastrada") : r.rows[0][0].toString().trimmed();
        }
    }
    LBDescricao->setText(texto);
}

} // namespace zuzaz
