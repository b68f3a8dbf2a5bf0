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

// One line of the rights box: the flag (none for the balance) and its quantity (none for
// the notice), each with its column and component name.
struct Linha {
    DBCheckBox *TFR_DirRescisao::*marca;
    const char *campoMarca, *nomeMarca;
    QString titulo;
    DBEdit *TFR_DirRescisao::*quantidade;
    const char *campoQuantidade, *nomeQuantidade;
};

const char *const Marcas[] = {"AVISO", "DECIDE", "DECPRO", "FERVEN", "FERPRO", "FGTS"};
const char *const Quantidades[] = {"SALDO", "DECPROQT", "DECIDEQT", "FERVENQT", "FERPROQT", "FGTSQT"};

} // namespace

TFR_DirRescisao::TFR_DirRescisao(ClientDataSet *direitos, QWidget *parent)
    : QDialog(parent)
    , Direitos_CDS(direitos)
    , m_c(*direitos->connection())
{
    setObjectName(S("FR_DirRescisao"));
    setWindowTitle(S("TOLV - Direitos Rescisórios"));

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

    using T = TFR_DirRescisao;
    const Linha linhas[] = {
        {&T::CKAviso, "AVISO", "CKAviso", S("Aviso Prévio"), nullptr, nullptr, nullptr},
        {&T::CKDecIde, "DECIDE", "CKDecIde", S("Décimo Idenizado"), &T::EdDecIdeQt, "DECIDEQT", "EdDecIdeQt"},
        {&T::CKDecPro, "DECPRO", "CKDecPro", S("Dècimo Proporcional"), &T::EdDecProQt, "DECPROQT", "EdDecProQt"},
        {&T::CKFerVen, "FERVEN", "CKFerVen", S("Férias Vencidas"), &T::EdFerVenQt, "FERVENQT", "EdFerVenQt"},
        {&T::CKFerPro, "FERPRO", "CKFerPro", S("Férias Proporcinais"), &T::EdFerProQt, "FERPROQT", "EdFerProQt"},
        {&T::CKFgts, "FGTS", "CKFgts", S("Pg 40% FGTS"), &T::EdFgtsQt, "FGTSQT", "EdFgtsQt"},
        {nullptr, nullptr, nullptr, S("Saldo"), &T::EdSaldo, "SALDO", "EdSaldo"},
    };
    auto *caixa = new QGroupBox(S("Direitos"), this);
    auto *gd = new QGridLayout(caixa);
    int linha = 0;
    gd->addWidget(new QLabel(S("Quantidade"), caixa), linha++, 1);
    for (const Linha &l : linhas) {
        if (l.marca) {
            auto *ck = new DBCheckBox(DS_Direitos, QString::fromLatin1(l.campoMarca), l.titulo, caixa);
            ck->setObjectName(QString::fromLatin1(l.nomeMarca));
            ck->setValues(S("S"), S("N"));
            this->*l.marca = ck;
            gd->addWidget(ck, linha, 0);
        } else {
            gd->addWidget(new QLabel(l.titulo, caixa), linha, 0);
        }
        if (l.quantidade) {
            auto *qt = new DBEdit(DS_Direitos, QString::fromLatin1(l.campoQuantidade), caixa);
            qt->setObjectName(QString::fromLatin1(l.nomeQuantidade));
            qt->setMaximumWidth(90);
            this->*l.quantidade = qt;
            gd->addWidget(qt, linha, 1);
        }
        ++linha;
    }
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
    layout->addWidget(caixa);
    layout->addWidget(Barra);
    resize(820, 600);

    CadastroPadrao &c = Barra->cadastro();
    c.setTabela(S("RESCISAODIREITOS"));
    c.enableWhileBrowsing(DBGrid1);
    c.setAfter(CadastroPadrao::Novo, [this] {
        for (const char *f : Marcas)
            Direitos_CDS->fieldByName(QString::fromLatin1(f)).setAsString(S("N"));
        for (const char *f : Quantidades)
            Direitos_CDS->fieldByName(QString::fromLatin1(f)).setAsCurrency(Currency());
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
