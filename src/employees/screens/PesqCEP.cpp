#include "PesqCEP.h"

#include "employees/PesqCEPRegras.h"
#include "data/Dados.h"
#include "data/Dados1.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

QString &CidadeEscolhidaCep()
{
    static QString cidade;
    return cidade;
}

namespace {

// What is typed shows in upper case.
void maiusculas(QLineEdit *edit)
{
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString &texto) {
        const QString upper = texto.toUpper();
        if (upper == texto)
            return;
        const int pos = edit->cursorPosition();
        edit->setText(upper);
        edit->setCursorPosition(pos);
    });
}

} // namespace

TFR_PesqCEP::TFR_PesqCEP(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_PesqCEP"));
    setWindowTitle(QStringLiteral("TOLV - Pesquisa CEP"));

    TabCEP_CDS = new ClientDataSet(QStringLiteral("TabCEP_CDS"), this);
    TabCEP_CDS->setConnection(&BCO_CEP.connection());
    TabCEP_CDS->persistentField(QStringLiteral("CEP")).onGetText = [](const Field &f) {
        return formataCep(f.asString());
    };
    TabCEP_DS = new DataSource(TabCEP_CDS, this);
    TabCEP_DS->setObjectName(QStringLiteral("TabCEP_DS"));

    EdEstado = new QLineEdit(this);
    EdEstado->setObjectName(QStringLiteral("EdEstado"));
    EdEstado->setReadOnly(true);
    EdEstado->setFocusPolicy(Qt::NoFocus);
    EdEstado->setFixedWidth(50);
    EdCidade = new QLineEdit(this);
    EdCidade->setObjectName(QStringLiteral("EdCidade"));
    maiusculas(EdCidade);
    EdBairro = new QLineEdit(this);
    EdBairro->setObjectName(QStringLiteral("EdBairro"));
    maiusculas(EdBairro);

    DBGrid1 = new DBGrid(TabCEP_DS, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CEP"), QStringLiteral("CEP"), 80);
    DBGrid1->addColumn(QStringLiteral("LOG_NO"), QStringLiteral("Logradouro"), 260);
    DBGrid1->addColumn(QStringLiteral("LOG_COMPLEMENTO"), QStringLiteral("Complemento"), 140);
    DBGrid1->addColumn(QStringLiteral("BAI_NO"), QStringLiteral("Bairro"), 160);
    DBGrid1->addColumn(QStringLiteral("LOC_NO"), QStringLiteral("Cidade"), 160);
    DBGrid1->addColumn(QStringLiteral("UFE_SG"), QStringLiteral("UF"), 35);
    DBGrid1->setReadOnly(true);

    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFrameShape(QFrame::Panel);
    Panel1->setFrameShadow(QFrame::Sunken);

    BTSel = new QPushButton(QStringLiteral("Selecionar"), this);
    BTSel->setObjectName(QStringLiteral("BTSel"));
    BTSel->setAutoDefault(false);
    BTFec = new QPushButton(QStringLiteral("Fechar"), this);
    BTFec->setObjectName(QStringLiteral("BTFec"));
    BTFec->setAutoDefault(false);

    auto *busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Estado"), this));
    busca->addWidget(EdEstado);
    busca->addSpacing(12);
    busca->addWidget(new QLabel(QStringLiteral("Cidade"), this));
    busca->addWidget(EdCidade, 1);
    busca->addSpacing(12);
    busca->addWidget(new QLabel(QStringLiteral("Bairro"), this));
    busca->addWidget(EdBairro, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BTSel);
    botoes->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(busca);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);
    layout->addLayout(botoes);
    resize(860, 480);

    connect(EdCidade, &QLineEdit::textChanged, this, [this] { guarded([this] { EdCidadeChange(); }); });
    connect(EdBairro, &QLineEdit::textChanged, this, [this] { guarded([this] { EdBairroChange(); }); });
    connect(BTSel, &QPushButton::clicked, this, [this] { guarded([this] { BTSelClick(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([this] { BTFecClick(); }); });
    connect(DBGrid1, &DBGrid::rowDoubleClicked, this, [this] { guarded([this] { BTSelClick(); }); });
}

TFR_PesqCEP::~TFR_PesqCEP()
{
    TabCEP_CDS->close();
    BCO_CEP.disconnect();
}

void TFR_PesqCEP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

QString TFR_PesqCEP::ufFuncionario() const
{
    if (!DMDados || !DMDados->CDS_Funcionarios->active() || DMDados->CDS_Funcionarios->isEmpty())
        return QString();
    const Field *uf = DMDados->CDS_Funcionarios->findField(QStringLiteral("UF"));
    return uf ? uf->asString().trimmed() : QString();
}

void TFR_PesqCEP::fechaCancelado()
{
    // Closed from its own show: the modal loop is not running yet, so the dialog
    // closes once it is; the result is the cancel already.
    setResult(mrCancel);
    QMetaObject::invokeMethod(this, [this] { done(mrCancel); }, Qt::QueuedConnection);
}

void TFR_PesqCEP::FormShow()
{
    const QString pasta = m_pastaTrabalho.isEmpty() ? QDir::currentPath() : m_pastaTrabalho;
    const auto banco = leBancoCep(QDir(pasta).filePath(QStringLiteral("CONFVELMO.TXT")));
    if (!banco) {
        // Only the look-up closes: the record it was opened from keeps what is typed.
        ShowMessage(QStringLiteral("Arquivo ConfVelmo.txt não Localizado"));
        fechaCancelado();
        return;
    }
    BCO_CEP.setDatabase(caminhoBancoCep(*banco));
    BCO_CEP.setPassword(banco->senha);
    try {
        BCO_CEP.connect();
    } catch (const std::exception &) {
        ShowMessage(TextoSemBancoCep);
        fechaCancelado();
        return;
    }
    const QString uf = ufFuncionario();
    EdEstado->setText(uf);
    if (DMdados1 && DMdados1->CDS_Estados->active()) {
        DMdados1->CDS_Estados->setIndexFieldNames(QStringLiteral("UF"));
        DMdados1->CDS_Estados->findKey({uf});
    }
}

void TFR_PesqCEP::EdCidadeChange()
{
    if (!BCO_CEP.connected())
        return;
    TabCEP_CDS->close();
    TabCEP_CDS->setCommandText(SqlCepPorCidade);
    TabCEP_CDS->paramByName(QStringLiteral("CIDADE")).setAsString(EdCidade->text().toUpper() + QLatin1Char('%'));
    TabCEP_CDS->paramByName(QStringLiteral("UF")).setAsString(ufFuncionario());
    TabCEP_CDS->open();
    TabCEP_CDS->first();
    CidadeEscolhidaCep() =
        TabCEP_CDS->isEmpty() ? QString() : TabCEP_CDS->fieldByName(QStringLiteral("LOC_NO")).asString();
}

void TFR_PesqCEP::EdBairroChange()
{
    if (!BCO_CEP.connected())
        return;
    TabCEP_CDS->close();
    TabCEP_CDS->setCommandText(SqlCepPorBairro);
    TabCEP_CDS->paramByName(QStringLiteral("BAIRRO")).setAsString(EdBairro->text().toUpper() + QLatin1Char('%'));
    TabCEP_CDS->paramByName(QStringLiteral("UF")).setAsString(ufFuncionario());
    TabCEP_CDS->paramByName(QStringLiteral("LOCALIDADE")).setAsString(CidadeEscolhidaCep());
    TabCEP_CDS->open();
    TabCEP_CDS->first();
    Panel1->setText(TabCEP_CDS->isEmpty() ? QString()
                                          : TabCEP_CDS->fieldByName(QStringLiteral("LOG_NO")).asString());
}

void TFR_PesqCEP::BTSelClick()
{
    // Nothing listed, nothing to hand back: the employee's address is not blanked.
    if (!TabCEP_CDS->active() || TabCEP_CDS->isEmpty())
        return;
    CepEscolhido = TabCEP_CDS->fieldByName(QStringLiteral("CEP")).asString();
    CidadeEscolhida = TabCEP_CDS->fieldByName(QStringLiteral("LOC_NO")).asString();
    UFEscolhida = TabCEP_CDS->fieldByName(QStringLiteral("UFE_SG")).asString();
    done(mrOk);
}

void TFR_PesqCEP::BTFecClick()
{
    done(mrCancel);
}

void TFR_PesqCEP::reject()
{
    BTFecClick();
}

} // namespace zuzaz
