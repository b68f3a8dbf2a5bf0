#include "TabSal.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

bool PeriodoSalarioContido(ClientDataSet &periodosContendo, int matFun, int empresa, const QDate &inicio,
                           const QDate &fim)
{
    periodosContendo.close();
    periodosContendo.paramByName(QStringLiteral("wmat")).setValue(matFun);
    periodosContendo.paramByName(QStringLiteral("wemp")).setValue(empresa);
    periodosContendo.paramByName(QStringLiteral("wdt1")).setValue(inicio.isValid() ? QVariant(inicio) : QVariant());
    periodosContendo.paramByName(QStringLiteral("wdt2")).setValue(fim.isValid() ? QVariant(fim) : QVariant());
    periodosContendo.open();
    return !periodosContendo.isEmpty();
}

TFR_TabSal::TFR_TabSal(ClientDataSet *tabSal, ClientDataSet *tabSal1, QWidget *parent)
    : QDialog(parent)
    , TabSal_CDS(tabSal)
    , TabSal1_CDS(tabSal1)
{
    setObjectName(QStringLiteral("FR_TabSal"));
    setWindowTitle(QStringLiteral("TOLV - Tabela de Salários (Modelo II)"));
    TabSal_CDS->persistentField(QStringLiteral("VALOR")).setDisplayFormat(QStringLiteral("#,##0.00"));
    TabSal_DS = new DataSource(TabSal_CDS, this);
    TabSal_DS->setObjectName(QStringLiteral("TabSal_DS"));

    auto *funcionario = new QGroupBox(QStringLiteral("Funcionário Selecionado"), this);
    LBCodigo = new QLabel(funcionario);
    LBCodigo->setObjectName(QStringLiteral("LBCodigo"));
    LBNome = new QLabel(funcionario);
    LBNome->setObjectName(QStringLiteral("LBNome"));
    LBAdmissao = new QLabel(funcionario);
    LBAdmissao->setObjectName(QStringLiteral("LBAdmissao"));
    auto *funcLayout = new QHBoxLayout(funcionario);
    funcLayout->addWidget(LBCodigo);
    funcLayout->addWidget(LBNome, 1);
    funcLayout->addWidget(LBAdmissao);

    DBGrid1 = new DBGrid(TabSal_DS, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("DATA_INI"), QStringLiteral("Data Inicial"), 90);
    DBGrid1->addColumn(QStringLiteral("DATA_FIM"), QStringLiteral("Data Final"), 90);
    DBGrid1->addColumn(QStringLiteral("MOTIVO"), QStringLiteral("Motivo do Reajuste"), 260);
    DBGrid1->addColumn(QStringLiteral("VALOR"), QStringLiteral("Valor"), 100);

    EDDataIni = new DBEdit(TabSal_DS, QStringLiteral("DATA_INI"), this);
    EDDataIni->setObjectName(QStringLiteral("EDDataIni"));
    EDDataFim = new DBEdit(TabSal_DS, QStringLiteral("DATA_FIM"), this);
    EDDataFim->setObjectName(QStringLiteral("EDDataFim"));
    EDMotivo = new DBEdit(TabSal_DS, QStringLiteral("MOTIVO"), this);
    EDMotivo->setObjectName(QStringLiteral("EDMotivo"));
    EDValor = new DBEdit(TabSal_DS, QStringLiteral("VALOR"), this);
    EDValor->setObjectName(QStringLiteral("EDValor"));
    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 0);
    campos->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 1);
    campos->addWidget(new QLabel(QStringLiteral("Motivo do Reajuste"), this), 0, 2);
    campos->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 3);
    campos->addWidget(EDDataIni, 1, 0);
    campos->addWidget(EDDataFim, 1, 1);
    campos->addWidget(EDMotivo, 1, 2);
    campos->addWidget(EDValor, 1, 3);

    Barra = new MaintenanceBar(TabSal_DS, this);
    Barra->BTNovo->setObjectName(QStringLiteral("Novo"));
    Barra->BTAlterar->setObjectName(QStringLiteral("Altera"));
    Barra->BTExcluir->setObjectName(QStringLiteral("Exclui"));
    Barra->BTSalvar->setObjectName(QStringLiteral("Salva"));
    Barra->BTCancelar->setObjectName(QStringLiteral("Cancela"));
    Fecha = new QPushButton(QStringLiteral("Fechar"), this);
    Fecha->setObjectName(QStringLiteral("Fecha"));
    Fecha->setAutoDefault(false);
    CadastroPadrao &cad = Barra->cadastro();
    cad.showWhileBrowsing(Fecha);
    cad.enableWhileBrowsing(DBGrid1);
    cad.setAfter(CadastroPadrao::Novo, [this] { NovoClick(); });
    cad.setBefore(CadastroPadrao::Salvar, [this] { return SalvaAntes(); });
    cad.setAfter(CadastroPadrao::Salvar, [this] { TabSal_CDS->refresh(); });
    connect(Fecha, &QPushButton::clicked, this, [this] { guarded([this] { FechaClick(); }); });

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Barra);
    botoes->addStretch(1);
    botoes->addWidget(Fecha);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(funcionario);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(campos);
    layout->addLayout(botoes);
    resize(620, 420);
}

TFR_TabSal::~TFR_TabSal() = default;

void TFR_TabSal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

int TFR_TabSal::matFun() const
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    return func.active() && !func.isEmpty() ? int(func.fieldByName(QStringLiteral("CODIGO")).asInteger()) : 0;
}

void TFR_TabSal::FormShow()
{
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (func.active() && !func.isEmpty()) {
        LBCodigo->setText(func.fieldByName(QStringLiteral("CODIGO")).asString());
        LBNome->setText(func.fieldByName(QStringLiteral("NOME")).asString());
        LBAdmissao->setText(func.fieldByName(QStringLiteral("ADMISSAO")).displayText());
    }
    TabSal_CDS->close();
    TabSal_CDS->setCommandText(
        QStringLiteral("select * from tab_salarios where matfun = :wmat and empresa = :wemp order by data_ini desc"));
    TabSal_CDS->paramByName(QStringLiteral("wmat")).setValue(matFun());
    TabSal_CDS->paramByName(QStringLiteral("wemp")).setValue(sessao().CodEmpresa);
    TabSal_CDS->open();
}

void TFR_TabSal::NovoClick()
{
    TabSal_CDS->fieldByName(QStringLiteral("MATFUN")).setAsInteger(matFun());
    TabSal_CDS->fieldByName(QStringLiteral("EMPRESA")).setAsInteger(sessao().CodEmpresa);
    EDDataIni->setFocus();
}

bool TFR_TabSal::SalvaAntes()
{
    // Only a new period is tested: changing a stored one (its value, its reason) is not.
    if (TabSal_CDS->state() != DataSetState::Insert)
        return true;
    if (PeriodoSalarioContido(*TabSal1_CDS, matFun(), sessao().CodEmpresa,
                              TabSal_CDS->fieldByName(QStringLiteral("DATA_INI")).asDate(),
                              TabSal_CDS->fieldByName(QStringLiteral("DATA_FIM")).asDate())) {
        ShowMessage(TextoPeriodoSalarioExiste);
        return false;
    }
    return true;
}

void TFR_TabSal::FechaClick()
{
    done(mrCancel);
}

} // namespace zuzaz
