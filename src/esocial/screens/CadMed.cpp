#include "CadMed.h"

#include "data/DigitosVerificadores.h"
#include "esocial/DMDados2.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSetTypes.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

QString recusaProfissional(const QString &nome, const QString &cpf, const QString &orgao, const QString &numero,
                           const QString &uf)
{
    QStringList faltas;
    if (nome.trimmed().isEmpty())
        faltas << QStringLiteral("Nome do Profissional");
    if (orgao.trimmed().isEmpty())
        faltas << QStringLiteral("Orgão Classe");
    if (numero.trimmed().isEmpty())
        faltas << QStringLiteral("Nº Inscrição");
    if (uf.trimmed().size() != 2)
        faltas << QStringLiteral("UF da inscrição");
    QString r;
    if (!faltas.isEmpty())
        r = QStringLiteral("Preencha: ") + faltas.join(QStringLiteral(", ")) + QLatin1Char('.');
    if (!cpf.trimmed().isEmpty() && (cpf.trimmed().size() != 11 || !DigitoCPF(cpf.trimmed(), DocumentoCPF)))
        r += (r.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("CPF do profissional inválido.");
    return r;
}

TFR_CadMed::TFR_CadMed(TDados2 *dados2, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_CadMed"));
    setWindowTitle(QStringLiteral("TOLV - Cadastro de Profissionais"));
    resize(760, 520);
    m_medicos = dados2 ? dados2->Medicos_CDS : nullptr;
    m_fonte = m_medicos ? new DataSource(m_medicos, this) : nullptr;

    DBGrid1 = new DBGrid(m_fonte, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("CPF"), QStringLiteral("CPF"), 110);
    DBGrid1->addColumn(QStringLiteral("NOME"), QStringLiteral("Nome"), 300);
    DBGrid1->addColumn(QStringLiteral("NR_ORGAO"), QStringLiteral("Nº Inscrição"), 90);
    DBGrid1->addColumn(QStringLiteral("UF_ORGAO"), QStringLiteral("UF"), 40);
    DBGrid1->addColumn(QStringLiteral("LOGRADOURO"), QStringLiteral("Endereço"), 200);
    DBGrid1->setReadOnly(true);

    PainelMedico = new QWidget(this);
    PainelMedico->setObjectName(QStringLiteral("PainelMedico"));
    auto *orgao = new DBRadioGroup(m_fonte, QStringLiteral("ORG_CLASSE"), QStringLiteral("Orgão Classe"), PainelMedico);
    orgao->setObjectName(QStringLiteral("OrgClasse"));
    orgao->setItems({QStringLiteral("CRM"), QStringLiteral("CRO"), QStringLiteral("RMS")});
    orgao->setValues({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    orgao->setColumns(3);
    auto campo = [&](const char *coluna, int tamanho, const char *nome) {
        auto *e = new DBEdit(m_fonte, QString::fromLatin1(coluna), PainelMedico);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        return e;
    };
    auto *nome = campo("NOME", 60, "NomeMed");
    nome->setCharCase(DBEdit::CharCase::Upper);
    auto *uf = campo("UF_ORGAO", 2, "UfOrgao");
    uf->setCharCase(DBEdit::CharCase::Upper);
    uf->setFixedWidth(40);
    auto *form = new QFormLayout(PainelMedico);
    form->addRow(orgao);
    form->addRow(QStringLiteral("Nome do Profissional"), nome);
    form->addRow(QStringLiteral("CPF"), campo("CPF", 11, "CpfMed"));
    form->addRow(QStringLiteral("Nº Inscrição"), campo("NR_ORGAO", 10, "NrOrgao"));
    form->addRow(QStringLiteral("UF"), uf);
    form->addRow(QStringLiteral("Celular"), campo("CELULAR", 11, "Celular"));
    form->addRow(QStringLiteral("NIS"), campo("NIS", 11, "NisMed"));

    IncMed = botaoNomeado(this, "IncMed", QStringLiteral("Incluir"));
    AltMed = botaoNomeado(this, "AltMed", QStringLiteral("Alterar"));
    ExcMed = botaoNomeado(this, "ExcMed", QStringLiteral("Excluir"));
    SalMed = botaoNomeado(this, "SalMed", QStringLiteral("Salvar"));
    CanMed = botaoNomeado(this, "CanMed", QStringLiteral("Cancelar"));
    SelMed = botaoNomeado(this, "SelMed", QStringLiteral("Selecionar"));
    BTFec = botaoNomeado(this, "BTFec", QStringLiteral("Fechar"));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {IncMed, AltMed, ExcMed, SalMed, CanMed})
        botoes->addWidget(b);
    botoes->addStretch(1);
    botoes->addWidget(SelMed);
    botoes->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(PainelMedico);
    layout->addLayout(botoes);

    Cadastro = nullptr;
    if (m_fonte) {
        Cadastro = new CadastroPadrao(m_fonte, this);
        Cadastro->setTabela(QStringLiteral("MEDICOS"));
        Cadastro->setButton(CadastroPadrao::Novo, IncMed);
        Cadastro->setButton(CadastroPadrao::Alterar, AltMed);
        Cadastro->setButton(CadastroPadrao::Excluir, ExcMed);
        Cadastro->setButton(CadastroPadrao::Salvar, SalMed);
        Cadastro->setButton(CadastroPadrao::Cancelar, CanMed);
        Cadastro->showWhileBrowsing(SelMed);
        Cadastro->showWhileBrowsing(BTFec);
        Cadastro->enableWhileBrowsing(DBGrid1);
        Cadastro->enableWhileEditing(PainelMedico);
        Cadastro->setAfter(CadastroPadrao::Novo, [orgao] { orgao->setFocus(); });
        Cadastro->setBefore(CadastroPadrao::Salvar, [this] {
            auto t = [&](const char *c) { return m_medicos->fieldByName(QString::fromLatin1(c)).asString(); };
            const QString recusa = recusaProfissional(t("NOME"), t("CPF"), t("ORG_CLASSE"), t("NR_ORGAO"), t("UF_ORGAO"));
            if (recusa.isEmpty())
                return true;
            ShowMessage(recusa);
            return false;
        });
        Cadastro->setAfter(CadastroPadrao::Salvar, [this] { m_medicos->refresh(); });
        connect(m_fonte, &DataSource::stateChanged, this, [this] { guarded([&] { CadProf_DSStateChange(); }); });
    }
    connect(SelMed, &QPushButton::clicked, this, [this] { guarded([&] { SelMedClick(); }); });
    connect(BTFec, &QPushButton::clicked, this, [this] { guarded([&] { BTFecClick(); }); });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { guarded([&] { SelMedClick(); }); });
    setLeavesWithoutChecks(BTFec);
}

void TFR_CadMed::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([&] { FormShow(); });
    }
}

void TFR_CadMed::FormShow()
{
    // The list as it is now (another workstation may have added professionals).
    if (m_medicos) {
        if (m_medicos->active())
            m_medicos->refresh();
        else
            m_medicos->open();
    }
    CadProf_DSStateChange();
}

void TFR_CadMed::IncMedClick()
{
    if (Cadastro)
        Cadastro->click(CadastroPadrao::Novo);
}

void TFR_CadMed::AltMedClick()
{
    if (Cadastro)
        Cadastro->click(CadastroPadrao::Alterar);
}

void TFR_CadMed::ExcMedClick()
{
    if (Cadastro)
        Cadastro->click(CadastroPadrao::Excluir);
}

void TFR_CadMed::SalMedClick()
{
    if (Cadastro)
        Cadastro->click(CadastroPadrao::Salvar);
}

void TFR_CadMed::CanMedClick()
{
    if (Cadastro)
        Cadastro->click(CadastroPadrao::Cancelar);
}

void TFR_CadMed::SelMedClick()
{
    if (!m_medicos || !m_medicos->active() || m_medicos->isEmpty() || (Cadastro && Cadastro->editing()))
        return;
    done(mrOk);
}

void TFR_CadMed::BTFecClick()
{
    if (m_medicos)
        m_medicos->close();
    done(mrCancel);
}

void TFR_CadMed::CadProf_DSStateChange()
{
    if (Cadastro)
        Cadastro->updateState();
}

QVariant escolheProfissional(QWidget *pai)
{
    if (!Dados2)
        return QVariant();
    const int r = openScreen(QStringLiteral("TFR_CadMed"), pai);
    ClientDataSet &m = *Dados2->Medicos_CDS;
    const QVariant escolhido = r != mrCancel && m.active() && !m.isEmpty() ? QVariant(m.fieldByName(QStringLiteral("CODIGO")).asInteger())
                                                             : QVariant();
    if (!m.active())
        m.open();
    return escolhido;
}

} // namespace zuzaz
