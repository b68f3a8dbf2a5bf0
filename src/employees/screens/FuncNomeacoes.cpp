#include "FuncNomeacoes.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/currency/Currency.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

namespace {

ClientDataSet *lista(QObject *dono, const QString &nome, const QString &sql)
{
    auto *cds = new ClientDataSet(nome, dono);
    if (DMDados)
        cds->setConnection(&DMDados->TOLV.connection());
    cds->setCommandText(sql);
    return cds;
}

} // namespace

PainelNomeacoes::PainelNomeacoes(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(S("PainelNomeacoes"));
    CDS_FuncNomeia = lista(this, S("CDS_FuncNomeia"),
                           S("select * from FUNCIONARIOS_NOMEIA where MATFUN = :wmat and EMPRESA = :wemp "
                             "order by DATA_INI, CODIGO"));
    CDS_FuncNomeia->setUpdateTable(S("FUNCIONARIOS_NOMEIA"));
    CDS_FuncNomeia->setKeyFields(S("CODIGO"));
    CDS_FuncNomeia->persistentField(S("STATUS")).onGetText = [](const Field &f) {
        return f.asString() == S("A") ? S("Ativo") : S("Baixado");
    };
    Cargos_CDS = lista(this, S("Cargos_CDS"),
                       S("select CODIGO, NOMECARGO, SALARIO01, SALARIO02, SALARIO03, SALARIO04, SALARIO05, SALARIO06 "
                         "from CARGOSSALARIOS where EMPRESA = :wemp and TABELA = :wtab order by NOMECARGO"));
    Setores_CDS = lista(this, S("Setores_CDS"),
                        S("select CODIGO, NOMESETOR from SETORES where EMPRESA = :wemp and "
                          "coalesce(STATUS, 0) = 0 order by NOMESETOR"));
    DS_FuncNomeia = new DataSource(CDS_FuncNomeia, this);
    Cargos_DS = new DataSource(Cargos_CDS, this);
    Setores_DS = new DataSource(Setores_CDS, this);

    auto *grupo = new QGroupBox(S("Nomeação"), this);
    grupo->setObjectName(S("GBNomeacao"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grupo);
    auto *lg = new QHBoxLayout(grupo);
    DBGridNomeia = new DBGrid(DS_FuncNomeia, grupo);
    DBGridNomeia->setObjectName(S("DBGridNomeia"));
    DBGridNomeia->setColumns({{S("DATA_INI"), S("Inicio"), 80},
                              {S("DATA_FIM"), S("Final"), 80},
                              {S("STATUS"), S("Situação"), 70},
                              {S("PORTARIA"), S("Portaria"), 100}});
    DBGridNomeia->setMinimumWidth(360);
    lg->addWidget(DBGridNomeia, 2);
    auto *direita = new QVBoxLayout;
    lg->addLayout(direita, 3);
    auto *f = new QFormLayout;
    EdDataIni = new DBDateEdit(DS_FuncNomeia, S("DATA_INI"), grupo);
    EdDataIni->setObjectName(S("EdDataIni"));
    EdDataFim = new DBDateEdit(DS_FuncNomeia, S("DATA_FIM"), grupo);
    EdDataFim->setObjectName(S("EdDataFim"));
    EdDataFim->setReadOnly(true);
    auto *datas = new QHBoxLayout;
    datas->addWidget(EdDataIni);
    datas->addWidget(EdDataFim);
    f->addRow(S("Dt. Inicio / Dt. Término"), datas);
    CBFuncao = new DBLookupComboBox(grupo);
    CBFuncao->setObjectName(S("CBFuncao"));
    CBFuncao->setDataSource(DS_FuncNomeia);
    CBFuncao->setDataField(S("FUNCAO"));
    CBFuncao->setLookup(Cargos_DS, S("CODIGO"), S("NOMECARGO"));
    CBFuncao->setShowKey(true);
    f->addRow(S("Para a Função"), CBFuncao);
    CBSetor = new DBLookupComboBox(grupo);
    CBSetor->setObjectName(S("CBSetor"));
    CBSetor->setDataSource(DS_FuncNomeia);
    CBSetor->setDataField(S("SETOR"));
    CBSetor->setLookup(Setores_DS, S("CODIGO"), S("NOMESETOR"));
    CBSetor->setShowKey(true);
    f->addRow(S("Para o Setor"), CBSetor);
    EdPortaria = new DBEdit(DS_FuncNomeia, S("PORTARIA"), grupo);
    EdPortaria->setObjectName(S("EdPortaria"));
    f->addRow(S("Portaria"), EdPortaria);
    EdMotivo = new DBEdit(DS_FuncNomeia, S("MOTIVO"), grupo);
    EdMotivo->setObjectName(S("EdMotivo"));
    f->addRow(S("Motivo"), EdMotivo);
    direita->addLayout(f);
    RGNivel = new DBRadioGroup(DS_FuncNomeia, S("NIVSAL"), S("Nível"), grupo);
    RGNivel->setObjectName(S("RGNivel"));
    RGNivel->setValues({S("1"), S("2"), S("3"), S("4"), S("5"), S("6")});
    RGNivel->setColumns(3);
    direita->addWidget(RGNivel);
    auto *botoes = new QHBoxLayout;
    BTNova = botaoNomeado(grupo, "BTNova", S("Nova"));
    BTBaixar = botaoNomeado(grupo, "BTBaixar", S("Baixar"));
    BTVer = botaoNomeado(grupo, "BTVer", S("Ver"));
    BTSalvar = botaoNomeado(grupo, "BTSalvarNomeia", S("Salvar"));
    BTCancelar = botaoNomeado(grupo, "BTCancelarNomeia", S("Cancelar"));
    BTAnexar = botaoNomeado(grupo, "BTAnexar", S("Anexar"));
    for (QPushButton *b : {BTNova, BTBaixar, BTVer, BTSalvar, BTCancelar, BTAnexar})
        botoes->addWidget(b);
    botoes->addStretch();
    direita->addLayout(botoes);
    mostraNiveis();

    CadNomeia = new CadastroPadrao(DS_FuncNomeia, this);
    CadNomeia->setButton(CadastroPadrao::Novo, BTNova);
    CadNomeia->setButton(CadastroPadrao::Alterar, BTBaixar);
    CadNomeia->setButton(CadastroPadrao::Salvar, BTSalvar);
    CadNomeia->setButton(CadastroPadrao::Cancelar, BTCancelar);
    CadNomeia->showWhileBrowsing(BTVer);
    CadNomeia->showWhileEditing(BTAnexar);
    CadNomeia->enableWhileBrowsing(DBGridNomeia);
    CadNomeia->setBefore(CadastroPadrao::Novo, [] { return DMDados && !DMDados->CDS_Funcionarios->isEmpty(); });
    CadNomeia->setAfter(CadastroPadrao::Novo, [this] {
        ClientDataSet &n = *CDS_FuncNomeia;
        n.fieldByName(S("EMPRESA")).setValue(sessao().CodEmpresa);
        n.fieldByName(S("MATFUN")).setValue(DMDados->CDS_Funcionarios->fieldByName(S("CODIGO")).value());
        // Stored active, so the lists of active nominations find it.
        n.fieldByName(S("STATUS")).setAsString(S("A"));
        EdDataFim->setReadOnly(true);
        EdDataIni->setFocus();
    });
    CadNomeia->setBefore(CadastroPadrao::Alterar, [this] { return !CDS_FuncNomeia->isEmpty(); });
    CadNomeia->setAfter(CadastroPadrao::Alterar, [this] {
        CDS_FuncNomeia->fieldByName(S("STATUS")).setAsString(S("B"));
        EdDataFim->setReadOnly(false);
        EdDataFim->setFocus();
    });
    CadNomeia->setBefore(CadastroPadrao::Salvar, [this] {
        const std::pair<const char *, const char *> exigidos[] = {
            {"DATA_INI", "Dt. Inicio"}, {"FUNCAO", "Para a Função"}, {"NIVSAL", "Nível"}, {"SETOR", "Para o Setor"}};
        for (const auto &[campo, rotulo] : exigidos)
            if (CDS_FuncNomeia->fieldByName(QString::fromLatin1(campo)).asString().trimmed().isEmpty()) {
                ShowMessage(S("Informe o campo \"%1\" da nomeação.").arg(QString::fromUtf8(rotulo)));
                return false;
            }
        return true;
    });
    CadNomeia->setAfter(CadastroPadrao::Salvar, [this] {
        EdDataFim->setReadOnly(true);
        CDS_FuncNomeia->refresh();
    });
    CadNomeia->setAfter(CadastroPadrao::Cancelar, [this] { EdDataFim->setReadOnly(true); });
    escolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, S("Arquivo da nomeação"), QString(),
                                            S("Documentos PDF (*.pdf);;Todos os arquivos (*)"));
    };
    connect(BTAnexar, &QPushButton::clicked, this, [this] { guarded([this] { BTAnexarClick(); }); });
    connect(BTVer, &QPushButton::clicked, this, [this] { guarded([this] { BTVerClick(); }); });
    connect(DS_FuncNomeia, &DataSource::currentRowChanged, this, [this] { guarded([this] { mostraNiveis(); }); });
    connect(DS_FuncNomeia, &DataSource::dataChange, this, [this] { guarded([this] { mostraNiveis(); }); });
    if (DMDados)
        connect(DMDados->DS_Funcionarios, &DataSource::currentRowChanged, this, [this] {
            if (isVisible())
                guarded([this] { abre(); });
        });
}

void PainelNomeacoes::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guarded([this] { abre(); });
}

void PainelNomeacoes::abre()
{
    if (!DMDados || CadNomeia->editing())
        return;
    const Sessao &s = sessao();
    Cargos_CDS->close();
    Cargos_CDS->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    Cargos_CDS->paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    Cargos_CDS->open();
    Setores_CDS->close();
    Setores_CDS->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    Setores_CDS->open();
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    CDS_FuncNomeia->close();
    CDS_FuncNomeia->paramByName(S("wmat")).setValue(func.active() && !func.isEmpty()
                                                        ? func.fieldByName(S("CODIGO")).value()
                                                        : QVariant(0));
    CDS_FuncNomeia->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    CDS_FuncNomeia->open();
    mostraNiveis();
}

// The six levels of the nomination's job, each with its salary.
void PainelNomeacoes::mostraNiveis()
{
    QStringList itens;
    const bool temCargo = CDS_FuncNomeia->active() && !CDS_FuncNomeia->isEmpty() && Cargos_CDS->active() &&
                          Cargos_CDS->locate(S("CODIGO"), {CDS_FuncNomeia->fieldByName(S("FUNCAO")).asString()});
    for (int n = 1; n <= 6; ++n) {
        QString item = QString::number(n) + S(" - ");
        if (temCargo)
            item += Currency::fromVariant(Cargos_CDS->fieldByName(S("SALARIO%1").arg(n, 2, 10, QLatin1Char('0'))).value())
                        .value_or(Currency())
                        .toBrazilian(2);
        itens << item;
    }
    if (itens != RGNivel->items())
        RGNivel->setItems(itens);
}

void PainelNomeacoes::BTAnexarClick()
{
    if (!CadNomeia->editing())
        return;
    const QString arquivo = escolheArquivo ? escolheArquivo() : QString();
    if (arquivo.isEmpty())
        return;
    if (arquivo.size() > 80) {
        ShowMessage(S("O caminho do arquivo tem mais de 80 caracteres e não cabe no cadastro da nomeação. "
                      "Mova o arquivo para uma pasta de caminho mais curto e anexe de novo."));
        return;
    }
    CDS_FuncNomeia->fieldByName(S("ARQUIVO")).setAsString(arquivo);
}

void PainelNomeacoes::BTVerClick()
{
    if (!CDS_FuncNomeia->active() || CDS_FuncNomeia->isEmpty())
        return;
    runAction(S("TFR_VerPDF"), window(),
              {{S("documento"), CDS_FuncNomeia->fieldByName(S("ARQUIVO")).asString()},
               {S("descricao"), S("Nomeação - Portaria ") + CDS_FuncNomeia->fieldByName(S("PORTARIA")).asString()}});
}

} // namespace zuzaz
