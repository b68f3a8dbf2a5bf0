#include "ModFormulario.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "employees/screens/ModeloDocx.h"
#include "employees/ContratoWord.h"
#include "employees/ModeloFormulario.h"
#include "platform/office/PacoteZip.h"
#include "platform/system/PathMapper.h"
#include "employees/ReguaParagrafo.h"
#include "ReguaEditor.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBEdit.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/DBRadioGroup.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/MaintenanceBar.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QComboBox>
#include <QDate>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace zuzaz {

#define S QStringLiteral

TFR_ModFormulario::TFR_ModFormulario(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(S("FR_ModFormulario"));
    setWindowTitle(S("TOLV - Cadastro de modelo de formulario"));
    CDS_ModFormulario = new ClientDataSet(S("CDS_ModFormulario"), this);
    if (DMDados)
        CDS_ModFormulario->setConnection(&DMDados->TOLV.connection());
    CDS_ModFormulario->setCommandText(S("SELECT * FROM mod_formulario WHERE empresa = :wempresa ORDER BY nome DESC"));
    CDS_ModFormulario->setUpdateTable(S("MOD_FORMULARIO"));
    CDS_ModFormulario->setKeyFields(S("CODIGO"));
    CDS_ModFormulario->persistentField(S("SITUACAO")).onGetText = [](const Field &f) {
        return f.isNull() ? QString() : (f.asInteger() == 1 ? S("Ativo") : S("Inativo"));
    };
    CDS_ModFormulario->persistentField(S("SITUACAO")).setDefaultValue(1);
    DS_ModFormulario = new DataSource(CDS_ModFormulario, this);

    DBGrid1 = new DBGrid(DS_ModFormulario, this);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->setColumns({{S("NOME"), S("Nome"), 420}, {S("SITUACAO"), S("Situação"), 80, true, false, Qt::AlignCenter}});
    DBGrid1->setRowSelect(true);
    EdNome = new DBEdit(DS_ModFormulario, S("NOME"), this);
    EdNome->setObjectName(S("EdNome"));
    RGSituacao = new DBRadioGroup(DS_ModFormulario, S("SITUACAO"), S(" Situação "), this);
    RGSituacao->setObjectName(S("RGSituacao"));
    RGSituacao->setItems({S("Ativo"), S("Inativo")});
    RGSituacao->setValues({S("1"), S("0")});
    RGSituacao->setColumns(2);

    auto *texto = new QGroupBox(S(" Texto fixo do formulário "), this);
    texto->setObjectName(S("GBTexto"));
    auto *lt = new QVBoxLayout(texto);
    auto *barra = new QHBoxLayout;
    auto botao = [&](QToolButton *&b, const char *nome, const QString &rotulo, const QString &dica) {
        b = new QToolButton(texto);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(rotulo);
        b->setToolTip(dica);
        barra->addWidget(b);
        return b;
    };
    botao(BTCopiar, "BTCopiar", S("Copiar"), S("Copiar o texto selecionado"));
    botao(BTColar, "BTColar", S("Colar"), S("Colar o texto copiado"));
    botao(BTDesfazer, "BTDesfazer", S("Desfazer"), S("Desfazer alterações"));
    CBFonte = new QFontComboBox(texto);
    CBFonte->setObjectName(S("CBFonte"));
    CBFonte->setToolTip(S("Fonte do texto selecionado"));
    barra->addWidget(CBFonte);
    CBTamanho = new QComboBox(texto);
    CBTamanho->setObjectName(S("CBTamanho"));
    CBTamanho->setToolTip(S("Tamanho da fonte do texto selecionado"));
    for (int t = 6; t <= 30; t += 2)
        CBTamanho->addItem(QString::number(t));
    CBTamanho->setEditable(true);
    CBTamanho->setCurrentText(S("10"));
    barra->addWidget(CBTamanho);
    botao(BTCor, "BTCor", S("Cor"), S("Cor do texto selecionado"));
    botao(BTNegrito, "BTNegrito", S("N"), S("Texto selecionado em negrito"));
    botao(BTItalico, "BTItalico", S("I"), S("Texto selecionado em italico"));
    botao(BTSublinhado, "BTSublinhado", S("S"), S("Texto selecionado sublinhado"));
    botao(BTEsquerda, "BTEsquerda", S("Esq."), S("Texto a esquerda"));
    botao(BTCentro, "BTCentro", S("Centro"), S("Texto centralizado"));
    botao(BTDireita, "BTDireita", S("Dir."), S("Texto a direita"));
    botao(BTJustificar, "BTJustificar", S("Just."), S("Texto justificado"));
    QFont negrito = BTNegrito->font();
    negrito.setBold(true);
    BTNegrito->setFont(negrito);
    QFont italico = BTItalico->font();
    italico.setItalic(true);
    BTItalico->setFont(italico);
    QFont sublinhado = BTSublinhado->font();
    sublinhado.setUnderline(true);
    BTSublinhado->setFont(sublinhado);
    barra->addStretch();
    lt->addLayout(barra);
    Regua = new ReguaEditor(texto);
    lt->addWidget(Regua);
    Editor = new QTextEdit(texto);
    Editor->setObjectName(S("Editor"));
    Editor->setReadOnly(true);
    Editor->setTabChangesFocus(false);
    Editor->setAcceptRichText(true);
    Editor->setMinimumHeight(260);
    lt->addWidget(Editor, 1);

    auto *legenda = new QGroupBox(this);
    legenda->setObjectName(S("GBLegenda"));
    auto *ll = new QGridLayout(legenda);
    ll->setVerticalSpacing(0);
    ll->addWidget(new QLabel(S("-> Formatações(caracteres minusculos)"), legenda), 0, 0, 1, 2);
    int linha = 1;
    // The keys the contract run fills (one list for both).
    for (const ChaveModelo &l : ChavesModelo) {
        auto *chave = new QLabel(QString::fromUtf16(l.chave) + S(" = "), legenda);
        QFont f = chave->font();
        f.setBold(true);
        chave->setFont(f);
        ll->addWidget(chave, linha, 0);
        ll->addWidget(new QLabel(QString::fromUtf16(l.descricao), legenda), linha, 1);
        ++linha;
    }
    ll->setRowStretch(linha, 1);

    Barra = new MaintenanceBar(DS_ModFormulario, this);
    Barra->setObjectName(S("Barra"));
    Barra->addFechar();
    BTDocx = new QPushButton(S("Gerar .docx"), this);
    BTDocx->setObjectName(S("BTDocx"));
    BTDocx->setToolTip(S("Grava o modelo como documento do Word (.docx); gravado como CONTRATO.DOCX na pasta DOC, "
                         "é o modelo dos contratos"));

    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(DBGrid1, 1);
    auto *form = new QFormLayout;
    form->addRow(S("Nome"), EdNome);
    esquerda->addLayout(form);
    esquerda->addWidget(RGSituacao);
    esquerda->addWidget(texto, 3);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(Barra, 1);
    rodape->addWidget(BTDocx);
    esquerda->addLayout(rodape);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(esquerda, 1);
    // The legend scrolls where the screen is shorter than its list of keys.
    auto *rolagem = new QScrollArea(this);
    rolagem->setObjectName(S("SBLegenda"));
    rolagem->setWidget(legenda);
    rolagem->setWidgetResizable(true);
    rolagem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rolagem->setFrameShape(QFrame::NoFrame);
    rolagem->setMinimumWidth(legenda->sizeHint().width() + rolagem->verticalScrollBar()->sizeHint().width() + 4);
    layout->addWidget(rolagem);
    resize(1100, 720);

    CadastroPadrao &c = Barra->cadastro();
    c.enableWhileBrowsing(DBGrid1);
    c.setBefore(CadastroPadrao::Alterar, [this] {
        if (m_textoLido)
            return true;
        ShowMessage(S("O texto deste modelo não pôde ser lido: ele não será alterado."));
        return false;
    });
    c.setAfter(CadastroPadrao::Novo, [this] {
        Editor->clear();
        m_textoLido = true;
        Editor->setReadOnly(false);
        EdNome->setFocus();
    });
    c.setAfter(CadastroPadrao::Alterar, [this] {
        Editor->setReadOnly(false);
        EdNome->setFocus();
    });
    c.setBefore(CadastroPadrao::Salvar, [this] {
        ClientDataSet &d = *CDS_ModFormulario;
        const QDate hoje = sessao().DataHoje.isValid() ? sessao().DataHoje : QDate::currentDate();
        d.fieldByName(S("DATA_CAD")).setValue(hoje);
        d.fieldByName(S("HORA_CAD")).setValue(QTime::currentTime());
        d.fieldByName(S("ID_USUARIO_CAD")).setValue(sessao().CodUsuario);
        d.fieldByName(S("EMPRESA")).setValue(sessao().CodEmpresa);
        // Name and text are required; the row stays in edit until they are given.
        if (d.fieldByName(S("NOME")).asString().trimmed().isEmpty()) {
            ShowMessage(S("Informe o nome do modelo."));
            EdNome->setFocus();
            return false;
        }
        if (Editor->toPlainText().trimmed().isEmpty()) {
            ShowMessage(S("Informe o texto do modelo."));
            Editor->setFocus();
            return false;
        }
        d.fieldByName(S("TEXTO")).setAsString(Editor->toHtml());
        return true;
    });
    // Typing is kept only through Salvar: outside an edit the text cannot be typed into.
    c.setAfter(CadastroPadrao::Salvar, [this] { Editor->setReadOnly(true); });
    c.setAfter(CadastroPadrao::Cancelar, [this] {
        Editor->setReadOnly(true);
        mostraTexto();
    });
    connect(DS_ModFormulario, &DataSource::currentRowChanged, this, [this] {
        if (!Barra->cadastro().editing())
            guarded([this] { mostraTexto(); });
    });

    auto liga = [this](QToolButton *b, std::function<void()> f) {
        connect(b, &QToolButton::clicked, this, [f] { guarded(f); });
    };
    liga(BTCopiar, [this] { Editor->copy(); });
    liga(BTColar, [this] { Editor->paste(); });
    liga(BTDesfazer, [this] { Editor->undo(); });
    liga(BTNegrito, [this] {
        const bool tem = Editor->textCursor().charFormat().fontWeight() > QFont::Normal;
        formata([tem](QTextCharFormat &f) { f.setFontWeight(tem ? QFont::Normal : QFont::Bold); });
    });
    liga(BTItalico, [this] {
        const bool tem = Editor->textCursor().charFormat().fontItalic();
        formata([tem](QTextCharFormat &f) { f.setFontItalic(!tem); });
    });
    liga(BTSublinhado, [this] {
        const bool tem = Editor->textCursor().charFormat().fontUnderline();
        formata([tem](QTextCharFormat &f) { f.setFontUnderline(!tem); });
    });
    liga(BTEsquerda, [this] { Editor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute); });
    liga(BTCentro, [this] { Editor->setAlignment(Qt::AlignHCenter); });
    liga(BTDireita, [this] { Editor->setAlignment(Qt::AlignRight | Qt::AlignAbsolute); });
    liga(BTJustificar, [this] { Editor->setAlignment(Qt::AlignJustify); });
    liga(BTCor, [this] {
        const QColor cor = QColorDialog::getColor(Editor->textColor(), this, S("Cor do texto"));
        if (cor.isValid())
            formata([cor](QTextCharFormat &f) { f.setForeground(cor); });
    });
    connect(BTDocx, &QPushButton::clicked, this, [this] { guarded([this] { BTDocxClick(); }); });
    connect(Regua, &ReguaEditor::recuosAlterados, this, [this](const RecuosParagrafo &r) { guarded([&] { aplicaRecuos(r); }); });
    connect(Editor, &QTextEdit::cursorPositionChanged, this, [this] { mostraRecuos(); });
    connect(CBFonte, &QFontComboBox::textActivated, this, [this](const QString &nome) {
        formata([nome](QTextCharFormat &f) { f.setFontFamilies({nome}); });
    });
    connect(CBTamanho, &QComboBox::textActivated, this, [this](const QString &t) {
        bool ok = false;
        const double pontos = t.toDouble(&ok);
        if (ok && pontos > 0)
            formata([pontos](QTextCharFormat &f) { f.setFontPointSize(pontos); });
    });
}

void TFR_ModFormulario::formata(const std::function<void(QTextCharFormat &)> &muda)
{
    if (Editor->isReadOnly())
        return;
    QTextCharFormat f;
    muda(f);
    QTextCursor cursor = Editor->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(f);
    Editor->mergeCurrentCharFormat(f);
}

std::function<QString(QWidget *, const QString &)> TFR_ModFormulario::escolheArquivoDocx =
    [](QWidget *pai, const QString &sugestao) {
        return QFileDialog::getSaveFileName(pai, S("Gerar .docx"), sugestao, S("Documentos do Word (*.docx)"));
    };

void TFR_ModFormulario::BTDocxClick()
{
    if (!CDS_ModFormulario->active() || CDS_ModFormulario->isEmpty() || Barra->cadastro().editing()) {
        ShowMessage(S("Escolha um modelo gravado."));
        return;
    }
    if (!m_textoLido) {
        ShowMessage(S("O texto deste modelo não pôde ser lido: ele não será gravado."));
        return;
    }
    QString nome = CDS_ModFormulario->fieldByName(S("NOME")).asString().trimmed();
    nome.replace(QRegularExpression(S("[\\\\/:*?\"<>|]")), S("_"));
    const QString arquivo =
        escolheArquivoDocx(this, QDir(paths::mapPath(S("C:\\VELMO\\DOC"))).filePath(nome + S(".docx")));
    if (arquivo.isEmpty())
        return;
    QDir().mkpath(QFileInfo(arquivo).absolutePath());
    try {
        gravaModeloDocx(CDS_ModFormulario->fieldByName(S("TEXTO")).asString(), arquivo);
    } catch (const office::ErroPacote &e) {
        ShowMessage(e.mensagem());
        return;
    }
    ShowMessage(S("Modelo gravado em %1").arg(QDir::toNativeSeparators(arquivo)));
}

// The ruler's indents on the selected paragraphs; outside an edit the markers go back to
// the current paragraph's.
void TFR_ModFormulario::aplicaRecuos(const RecuosParagrafo &r)
{
    if (Editor->isReadOnly()) {
        mostraRecuos();
        return;
    }
    const MargensParagrafo m = margensDoParagrafo(r);
    QTextBlockFormat f;
    f.setLeftMargin(m.esquerda);
    f.setTextIndent(m.primeiraLinha);
    f.setRightMargin(m.direita);
    QTextCursor cursor = Editor->textCursor();
    cursor.mergeBlockFormat(f);
    Editor->setTextCursor(cursor);
}

void TFR_ModFormulario::mostraRecuos()
{
    const QTextBlockFormat f = Editor->textCursor().blockFormat();
    Regua->mostra(recuosDasMargens({f.leftMargin(), f.textIndent(), f.rightMargin()}));
}

namespace {

QTextBlockFormat formatoRecuos(const MargensParagrafo &m)
{
    QTextBlockFormat f;
    f.setLeftMargin(m.esquerda);
    f.setTextIndent(m.primeiraLinha);
    f.setRightMargin(m.direita);
    return f;
}

} // namespace

// An RTF template as converted: its paragraphs end at the marks (each followed by the
// converter's line break); each becomes a paragraph of the editor with its own indents.
void TFR_ModFormulario::separaParagrafosRtf(QTextDocument &doc, const std::vector<MargensParagrafo> &paragrafos)
{
    const QString marca{QChar(MarcaFimParagrafoRtf)};
    int inicio = 0;
    size_t k = 0;
    for (QTextCursor achado = doc.find(marca, 0); !achado.isNull(); achado = doc.find(marca, inicio)) {
        const int pos = achado.selectionStart();
        achado.removeSelectedText();
        QTextCursor quebra(&doc);
        quebra.setPosition(pos);
        quebra.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        if (quebra.selectedText() == QString(QChar(QChar::LineSeparator)))
            quebra.removeSelectedText();
        QTextCursor paragrafo(&doc);
        paragrafo.setPosition(inicio);
        paragrafo.setPosition(pos, QTextCursor::KeepAnchor);
        if (k < paragrafos.size())
            paragrafo.mergeBlockFormat(formatoRecuos(paragrafos[k]));
        ++k;
        QTextCursor fim(&doc);
        fim.setPosition(pos);
        if (fim.atEnd()) {
            inicio = pos;
            break;
        }
        if (fim.atBlockEnd())
            fim.movePosition(QTextCursor::NextBlock);
        else
            fim.insertBlock();
        inicio = fim.position();
    }
    QTextCursor resto(&doc);
    resto.setPosition(inicio);
    resto.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    if (k < paragrafos.size() && !resto.selectedText().trimmed().isEmpty())
        resto.mergeBlockFormat(formatoRecuos(paragrafos[k]));
    doc.clearUndoRedoStacks();
}

void TFR_ModFormulario::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        guarded([this] { FormShow(); });
    }
}

void TFR_ModFormulario::FormShow()
{
    CBFonte->setCurrentFont(Editor->font());
    CBTamanho->setCurrentText(QString::number(Editor->font().pointSize()));
    if (!DMDados)
        return;
    CDS_ModFormulario->close();
    CDS_ModFormulario->paramByName(S("wempresa")).setAsInteger(sessao().CodEmpresa);
    CDS_ModFormulario->open();
    mostraTexto();
}

void TFR_ModFormulario::mostraTexto()
{
    m_textoLido = true;
    if (!CDS_ModFormulario->active() || CDS_ModFormulario->isEmpty()) {
        Editor->clear();
        mostraRecuos();
        return;
    }
    try {
        const QString texto = CDS_ModFormulario->fieldByName(S("TEXTO")).asString();
        if (textoEmRtf(texto)) {
            const RtfMarcado rtf = marcaParagrafosRtf(texto);
            Editor->setHtml(rtfParaHtml(rtf.rtf));
            separaParagrafosRtf(*Editor->document(), rtf.paragrafos);
        } else {
            Editor->setHtml(textoModeloParaHtml(texto));
        }
    } catch (const ErroModeloFormulario &e) {
        m_textoLido = false;
        Editor->setPlainText(QString::fromStdString(e.what()));
    }
    mostraRecuos();
}

} // namespace zuzaz
