#include "FuncDocumentos.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/CadastroPadrao.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBLookupComboBox.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/MaintenanceBar.h"
#include "platform/widgets/ScreenRegistry.h"

#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

namespace {

ClientDataSet *cadeia(QObject *dono, const QString &nome, const QString &sql, const QString &tabela)
{
    auto *cds = new ClientDataSet(nome, dono);
    if (DMDados)
        cds->setConnection(&DMDados->TOLV.connection());
    cds->setCommandText(sql);
    cds->setUpdateTable(tabela);
    cds->setKeyFields(S("CODIGO"));
    return cds;
}

DBEdit *edit(DataSource *ds, const QString &campo, const char *nome, QWidget *pai)
{
    auto *e = new DBEdit(ds, campo, pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

PainelDocumentos::PainelDocumentos(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(S("PainelDocumentos"));
    FuncDoc_CDS = cadeia(this, S("FuncDoc_CDS"),
                         S("select * from FUNCIONARIOS_DOCTOS where MATFUN = :wmat and EMPRESA = :wemp order by CODIGO"),
                         S("FUNCIONARIOS_DOCTOS"));
    TipoDoc_CDS = cadeia(this, S("TipoDoc_CDS"), S("select * from TIPO_DOCTO order by DESCRICAO"), S("TIPO_DOCTO"));
    FuncDoc_DS = new DataSource(FuncDoc_CDS, this);
    TipoDoc_DS = new DataSource(TipoDoc_CDS, this);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *docs = new QGroupBox(S("Documentos Anexados"), this);
    docs->setObjectName(S("GBDoctos"));
    auto *ld = new QVBoxLayout(docs);
    DBGridDoctos = new DBGrid(FuncDoc_DS, docs);
    DBGridDoctos->setObjectName(S("DBGridDoctos"));
    DBGridDoctos->setColumns({{S("DESCRICAO"), S("Descrição"), 320}});
    DBGridDoctos->setMinimumHeight(160);
    ld->addWidget(DBGridDoctos, 1);
    auto *f = new QFormLayout;
    CBTipoDoc = new DBLookupComboBox(docs);
    CBTipoDoc->setObjectName(S("CBTipoDoc"));
    CBTipoDoc->setDataSource(FuncDoc_DS);
    CBTipoDoc->setDataField(S("TIPO_DOC"));
    CBTipoDoc->setLookup(TipoDoc_DS, S("CODIGO"), S("DESCRICAO"));
    f->addRow(S("Tipo"), CBTipoDoc);
    f->addRow(S("Descrição"), EdDescricao = edit(FuncDoc_DS, S("DESCRICAO"), "EdDescricao", docs));
    EdEmissao = new DBDateEdit(FuncDoc_DS, S("EMISSAO"), docs);
    EdEmissao->setObjectName(S("EdEmissao"));
    f->addRow(S("Emissão"), EdEmissao);
    f->addRow(S("Validade"), EdValidade = edit(FuncDoc_DS, S("VALIDADE"), "EdValidade", docs));
    EdVencto = new DBDateEdit(FuncDoc_DS, S("VENCTO"), docs);
    EdVencto->setObjectName(S("EdVencto"));
    f->addRow(S("Vencimento"), EdVencto);
    LBArquivo = new QLabel(docs);
    LBArquivo->setObjectName(S("LBArquivo"));
    LBArquivo->setWordWrap(true);
    f->addRow(S("Arquivo"), LBArquivo);
    ld->addLayout(f);
    auto *botoes = new QHBoxLayout;
    BTIncluir = botaoNomeado(docs, "BTIncluirDoc", S("Incluir"));
    BTExcluir = botaoNomeado(docs, "BTExcluirDoc", S("Excluir"));
    BTSalvar = botaoNomeado(docs, "BTSalvarDoc", S("Salvar"));
    BTCancelar = botaoNomeado(docs, "BTCancelarDoc", S("Cancelar"));
    BTVisualizar = botaoNomeado(docs, "BTVisualizar", S("Visualizar"));
    for (QPushButton *b : {BTIncluir, BTExcluir, BTSalvar, BTCancelar, BTVisualizar})
        botoes->addWidget(b);
    botoes->addStretch();
    ld->addLayout(botoes);
    layout->addWidget(docs, 3);

    auto *tipos = new QGroupBox(S("Tipos de Documentos"), this);
    tipos->setObjectName(S("GBTipos"));
    auto *lt = new QVBoxLayout(tipos);
    DBGridTipos = new DBGrid(TipoDoc_DS, tipos);
    DBGridTipos->setObjectName(S("DBGridTipos"));
    DBGridTipos->setColumns({{S("DESCRICAO"), S("Descrição"), 220}, {S("VALIDADE"), S("Validade"), 70}});
    lt->addWidget(DBGridTipos, 1);
    auto *ft = new QFormLayout;
    ft->addRow(S("Descrição"), EdTipoDescricao = edit(TipoDoc_DS, S("DESCRICAO"), "EdTipoDescricao", tipos));
    auto *dias = new QHBoxLayout;
    dias->addWidget(EdTipoValidade = edit(TipoDoc_DS, S("VALIDADE"), "EdTipoValidade", tipos));
    dias->addWidget(new QLabel(S("Dias"), tipos));
    ft->addRow(S("Validade"), dias);
    lt->addLayout(ft);
    BarraTipos = new MaintenanceBar(TipoDoc_DS, tipos);
    BarraTipos->setObjectName(S("BarraTipos"));
    BarraTipos->BTNovo->setText(S("Incluir"));
    lt->addWidget(BarraTipos);
    layout->addWidget(tipos, 2);

    // Documents: no "Alterar"; what is typed belongs to the row being attached.
    CadDoctos = new CadastroPadrao(FuncDoc_DS, this);
    CadDoctos->setButton(CadastroPadrao::Novo, BTIncluir);
    CadDoctos->setButton(CadastroPadrao::Excluir, BTExcluir);
    CadDoctos->setButton(CadastroPadrao::Salvar, BTSalvar);
    CadDoctos->setButton(CadastroPadrao::Cancelar, BTCancelar);
    CadDoctos->showWhileBrowsing(BTVisualizar);
    CadDoctos->enableWhileBrowsing(DBGridDoctos);
    CadDoctos->setAction(CadastroPadrao::Novo, [this] {
        if (!DMDados || DMDados->CDS_Funcionarios->isEmpty())
            throw Abort{};
        const QString arquivo = escolheArquivo ? escolheArquivo() : QString();
        if (arquivo.isEmpty())
            throw Abort{};
        if (arquivo.size() > 100) {
            ShowMessage(S("O caminho do arquivo tem mais de 100 caracteres e não cabe no cadastro do documento. "
                          "Mova o arquivo para uma pasta de caminho mais curto e inclua de novo."));
            throw Abort{};
        }
        ClientDataSet &d = *FuncDoc_CDS;
        d.append();
        d.fieldByName(S("PASTA_DOC")).setAsString(arquivo);
        d.fieldByName(S("EMPRESA")).setValue(sessao().CodEmpresa);
        d.fieldByName(S("MATFUN")).setValue(DMDados->CDS_Funcionarios->fieldByName(S("CODIGO")).value());
        const QDate hoje = sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
        d.fieldByName(S("ANEXADO")).setValue(hoje);
        d.fieldByName(S("HS_ANEXO")).setValue(QTime::currentTime());
        CBTipoDoc->setFocus();
    });
    CadDoctos->setAfter(CadastroPadrao::Salvar, [this] { FuncDoc_CDS->refresh(); });
    BarraTipos->cadastro().enableWhileBrowsing(DBGridTipos);
    BarraTipos->cadastro().setAfter(CadastroPadrao::Salvar, [this] { TipoDoc_CDS->refresh(); });
    escolheArquivo = [this] {
        return QFileDialog::getOpenFileName(this, S("Documento do funcionário"), QString(),
                                            S("Documentos (*.pdf *.jpg *.jpeg *.png);;Todos os arquivos (*)"));
    };
    connect(BTVisualizar, &QPushButton::clicked, this, [this] { guarded([this] { BTVisualizarClick(); }); });
    auto mostraArquivo = [this] {
        LBArquivo->setText(FuncDoc_CDS->active() && !FuncDoc_CDS->isEmpty()
                               ? FuncDoc_CDS->fieldByName(S("PASTA_DOC")).asString()
                               : QString());
    };
    connect(FuncDoc_DS, &DataSource::currentRowChanged, this, mostraArquivo);
    connect(FuncDoc_DS, &DataSource::dataChange, this, mostraArquivo);
    if (DMDados)
        connect(DMDados->DS_Funcionarios, &DataSource::currentRowChanged, this, [this] {
            if (isVisible())
                guarded([this] { abre(); });
        });
}

void PainelDocumentos::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    guarded([this] { abre(); });
}

void PainelDocumentos::abre()
{
    if (!DMDados || CadDoctos->editing())
        return;
    ClientDataSet &func = *DMDados->CDS_Funcionarios;
    FuncDoc_CDS->close();
    FuncDoc_CDS->paramByName(S("wmat")).setValue(func.active() && !func.isEmpty()
                                                     ? func.fieldByName(S("CODIGO")).value()
                                                     : QVariant(0));
    FuncDoc_CDS->paramByName(S("wemp")).setValue(sessao().CodEmpresa);
    FuncDoc_CDS->open();
    if (!BarraTipos->cadastro().editing()) {
        TipoDoc_CDS->close();
        TipoDoc_CDS->open();
    }
    LBArquivo->setText(FuncDoc_CDS->isEmpty() ? QString() : FuncDoc_CDS->fieldByName(S("PASTA_DOC")).asString());
}

void PainelDocumentos::BTVisualizarClick()
{
    if (!FuncDoc_CDS->active() || FuncDoc_CDS->isEmpty())
        return;
    runAction(S("TFR_VerPDF"), window(),
              {{S("documento"), FuncDoc_CDS->fieldByName(S("PASTA_DOC")).asString()},
               {S("descricao"), FuncDoc_CDS->fieldByName(S("DESCRICAO")).asString()}});
}

} // namespace zuzaz
