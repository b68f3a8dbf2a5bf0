#include "ImpExp.h"

#include "EscolheFuncionario.h"

#include "statutory/ListaImpExp.h"

#include "data/Dados.h"
#include "data/RotinasDialogos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

TFR_ImpExp::TFR_ImpExp(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(S("FR_ImpExp"));
    setWindowTitle(S("Kesh - Importar ou Exporta Cadastro"));
    resize(560, 480);

    RadioGroup1 = new DBRadioGroup(S(" Ação"), this);
    RadioGroup1->setObjectName(S("RadioGroup1"));
    RadioGroup1->setItems({S("Importar"), S("Exportar")});
    RadioGroup1->setColumns(2);

    Funcionarios = new ClientDataSet(S("Funcionarios"), this);
    CriaListaImpExp(*Funcionarios);
    FuncionariosDS = new DataSource(Funcionarios, this);

    GroupBox2 = new QGroupBox(S(" Funcionarios Selecionados "), this);
    GroupBox2->setObjectName(S("GroupBox2"));
    Label1 = new QLabel(GroupBox2);
    Label1->setObjectName(S("Label1"));
    DBGrid1 = new DBGrid(FuncionariosDS, GroupBox2);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Código"), 70);
    DBGrid1->addColumn(S("NOME"), S("Nome"), 320);
    DBGrid1->setReadOnly(true);
    auto botao = [](const char *nome, const char *legenda, QWidget *pai) {
        auto *b = new QPushButton(QString::fromUtf8(legenda), pai);
        b->setObjectName(QString::fromLatin1(nome));
        return b;
    };
    BitBtn1 = botao("BitBtn1", "Incluir", GroupBox2);
    BitBtn2 = botao("BitBtn2", "Excluir", GroupBox2);
    BitBtn3 = botao("BitBtn3", "Importar", GroupBox2);
    BitBtn4 = botao("BitBtn4", "Exportar", GroupBox2);
    BitBtn5 = botao("BitBtn5", "Fechar", this);
    // The import and the export themselves are not part of this screen.
    wireNotAvailable(BitBtn3);
    wireNotAvailable(BitBtn4);

    auto *lista = new QVBoxLayout(GroupBox2);
    lista->addWidget(Label1);
    lista->addWidget(DBGrid1, 1);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        botoes->addWidget(b);
    botoes->addStretch();
    lista->addLayout(botoes);
    GroupBox2->setVisible(false);

    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BitBtn5);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RadioGroup1);
    layout->addWidget(GroupBox2, 1);
    layout->addStretch();
    layout->addLayout(rodape);

    connect(RadioGroup1, &DBRadioGroup::itemChosen, this, [this] { guarded([this] { RadioGroup1Click(); }); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn1Click(); }); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn2Click(); }); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { guarded([this] { BitBtn5Click(); }); });
    FuncionariosDSDataChange();
}

void TFR_ImpExp::RadioGroup1Click()
{
    if (!ConfirmaSimNao(S("Confirma Exportação"), S("Exportar")))
        return;
    if (RadioGroup1->itemIndex() == 1)  // "Exportar" starts a new list
        Funcionarios->emptyDataSet();
    GroupBox2->setVisible(true);
    FuncionariosDSDataChange();
}

void TFR_ImpExp::BitBtn1Click()
{
    if (!EscolheFuncionario(this, 0))  // "Todos"
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    if (!IncluiFuncionarioImpExp(*Funcionarios, int(func.fieldByName(S("CODIGO")).asInteger()),
                                 func.fieldByName(S("NOME")).asString())) {
        ShowMessage(TextoFuncionarioJaIncluido);
        return;
    }
    FuncionariosDSDataChange();
}

void TFR_ImpExp::BitBtn2Click()
{
    if (Funcionarios->isEmpty())
        return;
    Funcionarios->deleteRecord();
    FuncionariosDSDataChange();
}

void TFR_ImpExp::BitBtn5Click()
{
    close();
}

void TFR_ImpExp::FuncionariosDSDataChange()
{
    Label1->setText(RotuloSelecionadosImpExp(Funcionarios->recordCount()));
}

} // namespace zuzaz
