#include "MostraPdf.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace zuzaz {

namespace {

// StrToInt of the first three characters: blanks before the number, an optional sign,
// digits and nothing else.
std::optional<int> inteiro(const QString &text)
{
    QString s = text;
    while (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    if (s.isEmpty())
        return std::nullopt;
    int start = 0;
    if (s.at(0) == QLatin1Char('+') || s.at(0) == QLatin1Char('-'))
        start = 1;
    if (start >= s.size())
        return std::nullopt;
    for (int i = start; i < s.size(); ++i) {
        if (!s.at(i).isDigit() || s.at(i).unicode() > 127)
            return std::nullopt;
    }
    return s.toInt();
}

QString semBrancosFinais(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// A one-column grid over a data source whose current row follows the dataset and moves it.
void ligaGrade(QTableView *grid, DataSource *source)
{
    grid->setModel(source);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->horizontalHeader()->setStretchLastSection(true);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    grid->setAlternatingRowColors(true);
    grid->setWordWrap(false);

    QObject::connect(grid->selectionModel(), &QItemSelectionModel::currentRowChanged, source,
                     [source](const QModelIndex &current) {
                         if (current.isValid() && current.row() != source->currentRow())
                             source->setCurrentRow(current.row());
                     });
    auto follow = [grid, source] {
        const int row = source->currentRow();
        if (row >= 0 && source->columnCount() > 0) {
            const QModelIndex index = source->index(row, 0);
            if (grid->selectionModel()->currentIndex() != index)
                grid->selectionModel()->setCurrentIndex(
                    index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            grid->scrollTo(index);
        } else {
            grid->selectionModel()->clear();
        }
    };
    QObject::connect(source, &DataSource::currentRowChanged, grid, follow);
    QObject::connect(source, &QAbstractItemModel::modelReset, grid, follow);
}

// Only DESCRICAO is shown, titled "Descrição", without the blanks that pad the column.
void somenteDescricao(ClientDataSet *dataSet, const QStringList &hidden)
{
    Field &descricao = dataSet->persistentField(QStringLiteral("DESCRICAO"));
    descricao.setDisplayLabel(QStringLiteral("Descrição"));
    descricao.onGetText = [](const Field &field) { return semBrancosFinais(field.asString()); };
    for (const QString &name : hidden)
        dataSet->persistentField(name).setVisible(false);
}

} // namespace

EscolhaTopico escolhaTopicoAjuda(const QString &caption)
{
    EscolhaTopico escolha;
    const QString prefixo = caption.left(3);
    if (prefixo == QLatin1String("000"))
        return escolha;
    escolha.porCodigo = true;
    escolha.codigo = inteiro(prefixo);
    if (!escolha.codigo)
        escolha.erro = QStringLiteral("'%1' não é um número inteiro válido").arg(prefixo);
    return escolha;
}

OrdemTopicos ordenaTopicosAjuda(QList<TopicoAjuda> topicos, const QString &caption)
{
    OrdemTopicos ordem;
    // As the query gives them: by title (the number settles equal titles).
    std::stable_sort(topicos.begin(), topicos.end(), [](const TopicoAjuda &a, const TopicoAjuda &b) {
        const int c = QString::compare(semBrancosFinais(a.descricao), semBrancosFinais(b.descricao));
        return c != 0 ? c < 0 : a.codigo < b.codigo;
    });
    const std::optional<int> primeiro = topicos.isEmpty() ? std::nullopt : std::optional<int>(topicos.first().codigo);

    const EscolhaTopico escolha = escolhaTopicoAjuda(caption);
    ordem.erro = escolha.erro;
    if (escolha.porCodigo)
        std::stable_sort(topicos.begin(), topicos.end(),
                         [](const TopicoAjuda &a, const TopicoAjuda &b) { return a.codigo < b.codigo; });
    ordem.topicos = topicos;

    // The current topic stays the one first by title unless the number finds another.
    std::optional<int> atual = primeiro;
    if (escolha.codigo) {
        for (const TopicoAjuda &t : topicos) {
            if (t.codigo == *escolha.codigo)
                atual = t.codigo;
        }
    }
    if (atual) {
        for (int i = 0; i < ordem.topicos.size(); ++i) {
            if (ordem.topicos.at(i).codigo == *atual) {
                ordem.atual = i;
                break;
            }
        }
    }
    return ordem;
}

TFR_MostraPDF::TFR_MostraPDF(db::Connection *tolv, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FR_MostraPDF"));
    // No title-bar buttons: "Retornar" closes it.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowState(Qt::WindowMaximized);

    CDS_Topicos = new ClientDataSet(QStringLiteral("CDS_Topicos"), this);
    CDS_Topicos->setConnection(tolv);
    CDS_Topicos->setCommandText(
        QStringLiteral("select CODIGO, DESCRICAO, GRUPO from AJUDA_TOPICOS order by DESCRICAO, CODIGO"));
    somenteDescricao(CDS_Topicos, {QStringLiteral("CODIGO"), QStringLiteral("GRUPO")});

    CDS_Grupo = new ClientDataSet(QStringLiteral("CDS_Grupo"), this);
    CDS_Grupo->setConnection(tolv);
    CDS_Grupo->setCommandText(QStringLiteral("select CODIGO, DESCRICAO from AJUDA_GRUPO where CODIGO = :WGRUPO"));
    somenteDescricao(CDS_Grupo, {QStringLiteral("CODIGO")});

    CDS_Detalhes = new ClientDataSet(QStringLiteral("CDS_Detalhes"), this);
    CDS_Detalhes->setConnection(tolv);
    CDS_Detalhes->setCommandText(QStringLiteral("select CODIGO, TOPICO, GRUPO, CAMINHO, DESCRICAO from AJUDA_DETALHE "
                                                "where GRUPO = :WGRUPO order by CODIGO"));
    somenteDescricao(CDS_Detalhes, {QStringLiteral("CODIGO"), QStringLiteral("TOPICO"), QStringLiteral("GRUPO"),
                                    QStringLiteral("CAMINHO")});

    DS_Topicos = new DataSource(CDS_Topicos, this);
    DS_Topicos->setObjectName(QStringLiteral("DS_Topicos"));
    DS_Grupo = new DataSource(CDS_Grupo, this);
    DS_Grupo->setObjectName(QStringLiteral("DS_Grupo"));
    DS_Detalhes = new DataSource(CDS_Detalhes, this);
    DS_Detalhes->setObjectName(QStringLiteral("DS_Detalhes"));

    auto makeLabel = [this](const QString &text, const QString &name) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    auto makeGrid = [this](const QString &name, DataSource *source) {
        auto *grid = new QTableView(this);
        grid->setObjectName(name);
        ligaGrade(grid, source);
        return grid;
    };
    Label1 = makeLabel(QStringLiteral("Tópico"), QStringLiteral("Label1"));
    DBGrid1 = makeGrid(QStringLiteral("DBGrid1"), DS_Topicos);
    Label2 = makeLabel(QStringLiteral("Sub. Tópico"), QStringLiteral("Label2"));
    DBGrid2 = makeGrid(QStringLiteral("DBGrid2"), DS_Grupo);
    Label3 = makeLabel(QStringLiteral("Detalhes"), QStringLiteral("Label3"));
    DBGrid3 = makeGrid(QStringLiteral("DBGrid3"), DS_Detalhes);

    Titulo = new QLabel(this);
    Titulo->setObjectName(QStringLiteral("Titulo"));
    Titulo->setAlignment(Qt::AlignCenter);
    Titulo->setWordWrap(true);
    QFont titleFont = Titulo->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 2);
    titleFont.setBold(true);
    Titulo->setFont(titleFont);
    QPalette titlePalette = Titulo->palette();
    titlePalette.setColor(QPalette::WindowText, QColor(0x00, 0x33, 0x99));
    Titulo->setPalette(titlePalette);

    BTRetorna = new QPushButton(QStringLiteral("Retornar"), this);
    BTRetorna->setObjectName(QStringLiteral("BTRetorna"));
    BTRetorna->setMinimumWidth(120);
    BTRetorna->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(Label1);
    left->addWidget(DBGrid1, 3);
    left->addWidget(Label2);
    left->addWidget(DBGrid2, 1);
    left->addWidget(Label3);
    left->addWidget(DBGrid3, 3);

    auto *right = new QVBoxLayout;
    right->addStretch(1);
    right->addWidget(Titulo);
    right->addStretch(2);
    right->addWidget(BTRetorna, 0, Qt::AlignRight);

    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(12);
    layout->addLayout(right, 2);

    connect(CDS_Topicos, &ClientDataSet::afterScrolled, this, &TFR_MostraPDF::CDS_TopicosAfterScroll);
    connect(this, &QWidget::windowTitleChanged, this, [this](const QString &caption) {
        const qsizetype dash = caption.indexOf(QLatin1Char('-'));
        Titulo->setText(dash >= 0 ? caption.mid(dash + 1).trimmed() : caption);
    });
    connect(BTRetorna, &QPushButton::clicked, this, &TFR_MostraPDF::BTRetornaClick);
}

TFR_MostraPDF::~TFR_MostraPDF()
{
    // The grids go before the data sources they show.
    for (QTableView *grid : {DBGrid1, DBGrid2, DBGrid3})
        grid->setModel(nullptr);
}

void TFR_MostraPDF::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFR_MostraPDF::FormShow()
{
    m_shown = true;
    if (!CDS_Topicos->active())
        CDS_Topicos->open();
    CDS_Topicos->first();
    CDS_TopicosAfterScroll();

    const EscolhaTopico escolha = escolhaTopicoAjuda(windowTitle());
    if (!escolha.porCodigo)
        return;
    CDS_Topicos->setIndexFieldNames(QStringLiteral("CODIGO"));
    if (!escolha.codigo) {
        ShowMessage(escolha.erro);
        return;
    }
    CDS_Topicos->locate(QStringLiteral("CODIGO"), {*escolha.codigo});
}

void TFR_MostraPDF::CDS_TopicosAfterScroll()
{
    CDS_Grupo->close();
    const Field *grupo = CDS_Topicos->active() && !CDS_Topicos->isEmpty() ? CDS_Topicos->findField(QStringLiteral("GRUPO"))
                                                                          : nullptr;
    CDS_Grupo->paramByName(QStringLiteral("WGRUPO")).setValue(grupo ? grupo->value() : QVariant());
    CDS_Grupo->open();

    CDS_Detalhes->close();
    const Field *codigo = !CDS_Grupo->isEmpty() ? CDS_Grupo->findField(QStringLiteral("CODIGO")) : nullptr;
    CDS_Detalhes->paramByName(QStringLiteral("WGRUPO")).setValue(codigo ? codigo->value() : QVariant());
    CDS_Detalhes->open();
}

void TFR_MostraPDF::BTRetornaClick()
{
    close();
}

} // namespace zuzaz
