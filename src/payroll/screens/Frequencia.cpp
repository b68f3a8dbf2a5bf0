#include "Frequencia.h"
#include "PrintPonto.h"

#include "data/Dados.h"
#include "data/Sessao.h"
#include "payroll/ControlePonto.h"
#include "payroll/ExtrasMes.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/db/FbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportElements.h"
#include "platform/system/PathMapper.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/DBGrid.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {

#define S QStringLiteral

QPushButton *botao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(QWidget *pai, const char *nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    return e;
}

QString horaTexto(const QVariant &v)
{
    const QTime t = v.toTime();
    return t.isValid() ? t.toString(S("HH:mm")) : QString();
}

// "hh:mm" typed, or empty; nullopt when it is not a time.
std::optional<QTime> horaDigitada(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t == QLatin1String(":"))
        return QTime();
    const QTime h = QTime::fromString(t, S("H:mm"));
    if (!h.isValid())
        return std::nullopt;
    return h;
}

const QStringList TiposData{S("0 - Normal"),   S("1 - Feriado"), S("2 - 1/2 Periodo"),
                            S("3 - Facultativo"), S("4 - Sàbado"), S("5 - Domingo"),
                            S("6 - Folga"),    S("7 - Atestado"), S("8 - Afastado")};

} // namespace

TFR_Frequencia::TFR_Frequencia(TDMDados &dados, QWidget *parent)
    : QDialog(parent)
    , m_dados(dados)
{
    setObjectName(S("FR_Frequencia"));
    setWindowTitle(S("TOLV - Controle de Frequência"));
    resize(1100, 700);
    db::Connection &c = dados.TOLV.connection();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));

    // "Funcionários"
    auto *abaFunc = new QWidget;
    Func_CDS = new ClientDataSet(S("Func_CDS"), this);
    Func_CDS->setConnection(&c);
    Func_CDS->setCommandText(S("SELECT CODIGO, NOME, CARTAO, CPF, ADMISSAO FROM FUNCIONARIOS "
                               "WHERE CARTAO > 0 AND EMP = :wemp ORDER BY NOME"));
    Func_DS = new DataSource(Func_CDS, this);
    DBGrid1 = new DBGrid(Func_DS, abaFunc);
    DBGrid1->setObjectName(S("DBGrid1"));
    DBGrid1->addColumn(S("CODIGO"), S("Matrícula"), 70);
    DBGrid1->addColumn(S("NOME"), S("Nome do Funcionário"), 300);
    DBGrid1->addColumn(S("CARTAO"), S("Cartão"), 70);
    DBGrid1->addColumn(S("CPF"), S("CPF"), 100);
    DBGrid1->addColumn(S("ADMISSAO"), S("Admissão"), 90);
    DBGrid1->setReadOnly(true);
    DBGrid1->setColumnSearch(true);
    auto *gbHorario = new QGroupBox(S("Horário Semanal"), abaFunc);
    LabelHorario = new QLabel(gbHorario);
    LabelHorario->setObjectName(S("LabelHorario"));
    LabelHorario->setTextFormat(Qt::RichText);
    (new QVBoxLayout(gbHorario))->addWidget(LabelHorario);
    auto *funcLayout = new QVBoxLayout(abaFunc);
    funcLayout->addWidget(DBGrid1, 1);
    funcLayout->addWidget(gbHorario);
    PageControl1->addTab(abaFunc, S("Funcionários"));

    // "Frequência"
    auto *abaFreq = new QWidget;
    LabelSelecionado = new QLabel(S("Funcionário Selecionado"), abaFreq);
    LabelSelecionado->setObjectName(S("LabelSelecionado"));
    LabelSelecionado->setStyleSheet(S("font-weight: bold;"));
    auto *gbMes = new QGroupBox(S("Mês"), abaFreq);
    RadioGroup1 = new QButtonGroup(this);
    auto *mesLayout = new QHBoxLayout(gbMes);
    const QStringList meses{S("Jan"), S("Fev"), S("Mar"), S("Abr"), S("Mai"), S("Jun"),
                            S("Jul"), S("Ago"), S("Set"), S("Out"), S("Nov"), S("Dez")};
    for (int i = 0; i < 12; ++i) {
        auto *r = new QRadioButton(meses[i], gbMes);
        RadioGroup1->addButton(r, i + 1);
        mesLayout->addWidget(r);
    }
    EdAno = new QSpinBox(abaFreq);
    EdAno->setObjectName(S("EdAno"));
    EdAno->setRange(2000, 2100);
    DataIni = new QDateEdit(abaFreq);
    DataFim = new QDateEdit(abaFreq);
    setupDatePicker(DataIni);
    setupDatePicker(DataFim);
    BitBtn3 = botao(abaFreq, "BitBtn3", S("Executar"));
    BitBtn1 = botao(abaFreq, "BitBtn1", S("Importar"));
    BitBtn2 = botao(abaFreq, "BitBtn2", S("Imprimir"));
    auto *periodo = new QHBoxLayout;
    periodo->addWidget(new QLabel(S("Ano"), abaFreq));
    periodo->addWidget(EdAno);
    periodo->addWidget(new QLabel(S("Período"), abaFreq));
    periodo->addWidget(DataIni);
    periodo->addWidget(new QLabel(S("a"), abaFreq));
    periodo->addWidget(DataFim);
    periodo->addWidget(BitBtn3);
    periodo->addWidget(BitBtn1);
    periodo->addWidget(BitBtn2);
    periodo->addStretch();

    AreaDias = new QWidget(abaFreq);
    Freq_CDS = new ClientDataSet(S("Freq_CDS"), this);
    Freq_CDS->setConnection(&c);
    Freq_CDS->setCommandText(SqlDiasPonto);
    for (const char *f : {"TOTHS_TRAB", "JORNADA_DIA", "EXTRAS_DIA"})
        Freq_CDS->persistentField(QString::fromLatin1(f)).onGetText = [](const Field &f) {
            return HorasMinutos(int(f.asInteger()));
        };
    for (const char *f : {"HORA_ENTM", "HORA_SAIM", "HORA_TRABM", "HORA_ENTT", "HORA_SAIT", "HORA_TRABT"})
        Freq_CDS->persistentField(QString::fromLatin1(f)).onGetText = [](const Field &f) {
            return horaTexto(f.value());
        };
    Freq_CDS->persistentField(S("FALTAS")).onGetText = [](const Field &f) {
        return f.asCurrency().isZero() ? QString() : f.asCurrency().toBrazilian(2);
    };
    Freq_DS = new DataSource(Freq_CDS, this);
    DBGrid2 = new DBGrid(Freq_DS, AreaDias);
    DBGrid2->setObjectName(S("DBGrid2"));
    DBGrid2->addColumn(S("DATA"), S("DATA"), 80);
    DBGrid2->addColumn(S("DIASEM"), S("Dia"), 36);
    DBGrid2->addColumn(S("HORA_ENTM"), S("Entrada I"), 62);
    DBGrid2->addColumn(S("HORA_SAIM"), S("Saída I"), 62);
    DBGrid2->addColumn(S("HORA_TRABM"), S("Trab. I"), 56);
    DBGrid2->addColumn(S("HORA_ENTT"), S("Entrada II"), 66);
    DBGrid2->addColumn(S("HORA_SAIT"), S("Saída II"), 62);
    DBGrid2->addColumn(S("HORA_TRABT"), S("Trab. II"), 56);
    DBGrid2->addColumn(S("TOTHS_TRAB"), S("Total Hs"), 62);
    DBGrid2->addColumn(S("JORNADA_DIA"), S("Jor Diária"), 66);
    DBGrid2->addColumn(S("EXTRAS_DIA"), S("Extras"), 56);
    DBGrid2->addColumn(S("FALTAS"), S("FALTAS"), 50);
    DBGrid2->addColumn(S("OBSERVACOES"), S("Observações"), 200);
    DBGrid2->setReadOnly(true);
    DBGrid2->setColumnSearch(true);

    auto *gbDia = new QGroupBox(S("Dia"), AreaDias);
    EdEntM = edit(gbDia, "EdEntM", 60);
    EdSaiM = edit(gbDia, "EdSaiM", 60);
    EdEntT = edit(gbDia, "EdEntT", 60);
    EdSaiT = edit(gbDia, "EdSaiT", 60);
    for (QLineEdit *e : {EdEntM, EdSaiM, EdEntT, EdSaiT})
        e->setInputMask(S("99:99;_"));
    EdFaltas = edit(gbDia, "EdFaltas", 60);
    CBTipoData = new QComboBox(gbDia);
    CBTipoData->setObjectName(S("CBTipoData"));
    CBTipoData->addItems(TiposData);
    EdObs = edit(gbDia, "EdObs", 400);
    EdObs->setMaxLength(100);
    AltInd = botao(gbDia, "AltInd", S("Alterar"));
    SalInd = botao(gbDia, "SalInd", S("Salvar"));
    CanInd = botao(gbDia, "CanInd", S("Cancelar"));
    auto *dia = new QGridLayout(gbDia);
    dia->addWidget(new QLabel(S("Turno I"), gbDia), 0, 0);
    dia->addWidget(new QLabel(S("Entrada"), gbDia), 0, 1);
    dia->addWidget(EdEntM, 0, 2);
    dia->addWidget(new QLabel(S("Saída"), gbDia), 0, 3);
    dia->addWidget(EdSaiM, 0, 4);
    dia->addWidget(new QLabel(S("Falta"), gbDia), 0, 5);
    dia->addWidget(EdFaltas, 0, 6);
    dia->addWidget(new QLabel(S("Tipo de Data"), gbDia), 0, 7);
    dia->addWidget(CBTipoData, 0, 8);
    dia->addWidget(new QLabel(S("Turno II"), gbDia), 1, 0);
    dia->addWidget(new QLabel(S("Entrada"), gbDia), 1, 1);
    dia->addWidget(EdEntT, 1, 2);
    dia->addWidget(new QLabel(S("Saída"), gbDia), 1, 3);
    dia->addWidget(EdSaiT, 1, 4);
    dia->addWidget(new QLabel(S("Observações"), gbDia), 1, 5);
    dia->addWidget(EdObs, 1, 6, 1, 3);
    auto *diaBotoes = new QHBoxLayout;
    diaBotoes->addWidget(AltInd);
    diaBotoes->addWidget(SalInd);
    diaBotoes->addWidget(CanInd);
    diaBotoes->addStretch();
    dia->addLayout(diaBotoes, 2, 0, 1, 9);

    GBResumo = new QGroupBox(S("Resumo Para Zuzaz"), AreaDias);
    GBResumo->setObjectName(S("GBResumo"));
    LabelApurado = new QLabel(GBResumo);
    LabelApurado->setObjectName(S("LabelApurado"));
    EdQtdExt = edit(GBResumo, "EdQtdExt", 80);
    EdQtdExt1 = edit(GBResumo, "EdQtdExt1", 80);
    EdQtdFalta = edit(GBResumo, "EdQtdFalta", 80);
    LabelExt = new QLabel(S("Ex-%"), GBResumo);
    LabelExt1 = new QLabel(S("Ex-%"), GBResumo);
    LanEx = botao(GBResumo, "LanEx", S("Lançar"));
    SalEx = botao(GBResumo, "SalEx", S("Gravar "));
    CanEx = botao(GBResumo, "CanEx", S("Cancelar"));
    auto *resumo = new QFormLayout(GBResumo);
    resumo->addRow(S("APURADO"), LabelApurado);
    auto *aLancar = new QHBoxLayout;
    aLancar->addWidget(LabelExt);
    aLancar->addWidget(EdQtdExt);
    aLancar->addWidget(LabelExt1);
    aLancar->addWidget(EdQtdExt1);
    aLancar->addWidget(new QLabel(S("Faltas"), GBResumo));
    aLancar->addWidget(EdQtdFalta);
    resumo->addRow(S("A LANÇAR"), aLancar);
    auto *resumoBotoes = new QHBoxLayout;
    resumoBotoes->addWidget(LanEx);
    resumoBotoes->addWidget(SalEx);
    resumoBotoes->addWidget(CanEx);
    resumoBotoes->addStretch();
    resumo->addRow(resumoBotoes);

    auto *baixo = new QHBoxLayout;
    baixo->addWidget(gbDia, 3);
    baixo->addWidget(GBResumo, 2);
    auto *diasLayout = new QVBoxLayout(AreaDias);
    diasLayout->setContentsMargins(0, 0, 0, 0);
    diasLayout->addWidget(DBGrid2, 1);
    diasLayout->addLayout(baixo);

    auto *freqLayout = new QVBoxLayout(abaFreq);
    freqLayout->addWidget(LabelSelecionado);
    freqLayout->addWidget(gbMes);
    freqLayout->addLayout(periodo);
    freqLayout->addWidget(AreaDias, 1);
    PageControl1->addTab(abaFreq, S("Frequência"));

    BTFec = botao(this, "BTFec", S("Fechar"));
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(BTFec);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(rodape);

    auto liga = [this](QPushButton *b, void (TFR_Frequencia::*f)()) {
        connect(b, &QPushButton::clicked, this, [this, f] { guarded([this, f] { (this->*f)(); }); });
    };
    liga(BitBtn3, &TFR_Frequencia::BitBtn3Click);
    liga(BitBtn1, &TFR_Frequencia::BitBtn1Click);
    liga(BitBtn2, &TFR_Frequencia::BitBtn2Click);
    liga(AltInd, &TFR_Frequencia::AltIndClick);
    liga(SalInd, &TFR_Frequencia::SalIndClick);
    liga(CanInd, &TFR_Frequencia::CanIndClick);
    liga(LanEx, &TFR_Frequencia::LanExClick);
    liga(SalEx, &TFR_Frequencia::SalExClick);
    liga(CanEx, &TFR_Frequencia::CanExClick);
    connect(BTFec, &QPushButton::clicked, this, &QDialog::accept);
    connect(RadioGroup1, &QButtonGroup::idClicked, this, [this](int m) { guarded([&] { RadioGroup1Click(m); }); });
    connect(Func_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { FuncDataChange(); }); });
    connect(Freq_CDS, &ClientDataSet::afterScrolled, this, [this] { guarded([this] { FreqDataChange(); }); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int aba) {
        if (aba == 0)
            AreaDias->hide();
    });
    guarded([this] { FormShow(); });
}

int TFR_Frequencia::matFun() const
{
    return Func_CDS->active() && !Func_CDS->isEmpty() ? int(Func_CDS->fieldByName(S("CODIGO")).asInteger()) : 0;
}

void TFR_Frequencia::FormShow()
{
    const Sessao &s = sessao();
    db::Connection &c = m_dados.TOLV.connection();
    PageControl1->setCurrentIndex(0);
    Func_CDS->close();
    Func_CDS->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    Func_CDS->open();
    const int ano = s.MesAno.mid(2).toInt();
    const int mes = s.MesAno.left(2).toInt();
    EdAno->setValue(ano > 0 ? ano : QDate::currentDate().year());
    const QDate primeiro(EdAno->value(), mes >= 1 && mes <= 12 ? mes : 1, 1);
    DataIni->setDate(primeiro);
    DataFim->setDate(primeiro.addDays(primeiro.daysInMonth() - 1));
    const auto e = c.execute(S("SELECT EXTR110, EXTR125 FROM EMPRESA WHERE CODIGO = ?"), {s.CodEmpresa});
    if (!e.rows.empty()) {
        LabelExt->setText(S("Ex-") + Currency::fromVariant(e.rows[0][0]).value_or(Currency()).toBrazilianPlain(0) + S("%"));
        LabelExt1->setText(S("Ex-") + Currency::fromVariant(e.rows[0][1]).value_or(Currency()).toBrazilianPlain(0) + S("%"));
    }
    const auto p = c.execute(S("SELECT PAR_VLTEXTO FROM PAR_SISTEMA WHERE PAR_ID = 'PASTA_PTO'"));
    m_pasta = p.rows.empty() ? QString() : p.rows[0][0].toString().trimmed();
    BitBtn3->hide();
    BitBtn1->hide();
    BitBtn2->hide();
    AreaDias->hide();
    mostraEdicaoDia(false);
    mostraEdicaoExtras(false);
    FuncDataChange();
}

void TFR_Frequencia::FuncDataChange()
{
    const int m = matFun();
    LabelSelecionado->setText(S("Funcionário Selecionado: ") +
                              (m ? QString::number(m) + S(" - ") + Func_CDS->fieldByName(S("NOME")).asString().trimmed()
                                 : QString()));
    if (!m) {
        LabelHorario->clear();
        return;
    }
    const std::optional<HorarioSemanal> h = LeHorarioSemanal(m_dados.TOLV.connection(), sessao().CodEmpresa, m);
    if (!h) {
        LabelHorario->setText(S("Sem horário semanal cadastrado"));
        return;
    }
    QString html = S("<table cellspacing=6><tr>");
    for (int d = 1; d <= 7; ++d)
        html += S("<td align=center><b>%1</b><br>%2</td>")
                    .arg(DiaDaSemana(QDate(2024, 1, d)), h->trabalha[d] ? HorasMinutos(h->jornada[d], false) : S("folga"));
    LabelHorario->setText(html + S("</tr></table>"));
    AreaDias->hide();
}

void TFR_Frequencia::RadioGroup1Click(int mes)
{
    const QDate primeiro(EdAno->value(), mes, 1);
    DataIni->setDate(primeiro);
    DataFim->setDate(primeiro.addDays(primeiro.daysInMonth() - 1));
    BitBtn3->show();
}

void TFR_Frequencia::abreDias()
{
    const Sessao &s = sessao();
    Freq_CDS->close();
    Freq_CDS->paramByName(S("wmat")).setAsInteger(matFun());
    Freq_CDS->paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    Freq_CDS->paramByName(S("di")).setValue(DataIni->date());
    Freq_CDS->paramByName(S("df")).setValue(DataFim->date());
    Freq_CDS->paramByName(S("wtab")).setAsInteger(s.NumTabSalarios);
    Freq_CDS->open();
    FreqDataChange();
}

void TFR_Frequencia::BitBtn3Click()
{
    const int m = matFun();
    if (!m)
        return;
    db::Connection &c = m_dados.TOLV.connection();
    const std::optional<HorarioSemanal> h = LeHorarioSemanal(c, sessao().CodEmpresa, m);
    if (!h) {
        ShowMessage(S("Funcionário sem horário semanal cadastrado"));
        return;
    }
    CriaDiasPeriodo(c, sessao().CodEmpresa, m, DataIni->date(), DataFim->date(), *h);
    abreDias();
    BitBtn1->show();
    BitBtn2->show();
    AreaDias->show();
}

void TFR_Frequencia::BitBtn1Click()
{
    const int m = matFun();
    if (!m)
        return;
    QString arquivo = ArquivoEscolhido;
    if (arquivo.isEmpty()) {
        const QString proposto = QStringLiteral("%1_%2.TXT").arg(DataIni->date().month(), 2, 10, QLatin1Char('0'))
                                     .arg(DataIni->date().year());
        arquivo = QFileDialog::getOpenFileName(this, S("Importar"), paths::mapPath(m_pasta) + S("/") + proposto,
                                               S("Texto (*.TXT *.txt)"));
        if (arquivo.isEmpty())
            return;
    }
    if (!prompter().confirm(S("Quer importar dados do relógio de ponto"), S(" Ponto")))
        return;
    db::Connection &c = m_dados.TOLV.connection();
    const LeituraPonto leitura = LeArquivoPonto(arquivo, FuncionariosDaEmpresa(c, sessao().CodEmpresa), m);
    if (!leitura.ok()) {
        ShowMessage(leitura.mensagem());
        return;
    }
    if (leitura.batidas.empty()) {
        ShowMessage(S("O arquivo não tem batidas deste funcionário: nada foi importado."));
        return;
    }
    const int n = GravaBatidas(c, sessao().CodEmpresa, m, leitura.batidas);
    abreDias();
    ShowMessage(QString::number(n) + S(" batida(s) importada(s)"));
}

void TFR_Frequencia::BitBtn2Click()
{
    const Sessao &s = sessao();
    ClientDataSet empresa(S("EmpresaPonto"));
    empresa.setConnection(&m_dados.TOLV.connection());
    empresa.setCommandText(S("SELECT * FROM EMPRESA WHERE CODIGO = :wemp"));
    empresa.paramByName(S("wemp")).setAsInteger(s.CodEmpresa);
    empresa.open();
    Freq_CDS->setIndexFieldNames(S("DATA"));
    TFR_PrintPonto form(Freq_CDS, &empresa);
    form.RLLabelPeriodo->setCaption(S("Referente ao Período - ") + DataIni->date().toString(S("dd/MM/yyyy")) + S(" a ") +
                                    DataFim->date().toString(S("dd/MM/yyyy")));
    form.RLReport1->preview();
}

void TFR_Frequencia::FreqDataChange()
{
    const int m = matFun();
    if (!m || !Freq_CDS->active())
        return;
    const ResumoPonto r = ResumoDoPeriodo(m_dados.TOLV.connection(), sessao().CodEmpresa, m, DataIni->date(),
                                          DataFim->date());
    LabelApurado->setText(S("Extras: ") + r.horasExtras.toBrazilian(2) + S(" h   Faltas: ") + r.faltas.toBrazilian(2));
}

void TFR_Frequencia::mostraEdicaoDia(bool editando)
{
    AltInd->setVisible(!editando);
    SalInd->setVisible(editando);
    CanInd->setVisible(editando);
    for (QWidget *w : std::initializer_list<QWidget *>{EdEntM, EdSaiM, EdEntT, EdSaiT, EdFaltas, CBTipoData, EdObs})
        w->setEnabled(editando);
    DBGrid2->setEnabled(!editando);
}

void TFR_Frequencia::AltIndClick()
{
    if (!Freq_CDS->active() || Freq_CDS->isEmpty())
        return;
    EdEntM->setText(horaTexto(Freq_CDS->fieldByName(S("HORA_ENTM")).value()));
    EdSaiM->setText(horaTexto(Freq_CDS->fieldByName(S("HORA_SAIM")).value()));
    EdEntT->setText(horaTexto(Freq_CDS->fieldByName(S("HORA_ENTT")).value()));
    EdSaiT->setText(horaTexto(Freq_CDS->fieldByName(S("HORA_SAIT")).value()));
    EdFaltas->setText(Freq_CDS->fieldByName(S("FALTAS")).asCurrency().toBrazilian(2));
    CBTipoData->setCurrentIndex(Freq_CDS->fieldByName(S("TIPO_DATA")).asString().trimmed().toInt());
    EdObs->setText(Freq_CDS->fieldByName(S("OBSERVACOES")).asString().trimmed());
    mostraEdicaoDia(true);
    EdEntM->setFocus();
}

void TFR_Frequencia::SalIndClick()
{
    DiaPonto d;
    d.codigo = int(Freq_CDS->fieldByName(S("CODIGO")).asInteger());
    const std::pair<QLineEdit *, QTime *> horas[] = {
        {EdEntM, &d.entradaM}, {EdSaiM, &d.saidaM}, {EdEntT, &d.entradaT}, {EdSaiT, &d.saidaT}};
    for (const auto &[e, t] : horas) {
        const std::optional<QTime> h = horaDigitada(e->text());
        if (!h) {
            ShowMessage(S("Hora inválida: ") + e->text() + S(" (use hh:mm, de 00:00 a 23:59)"));
            e->setFocus();
            return;
        }
        *t = *h;
    }
    const auto faltas = Currency::parseBrazilian(EdFaltas->text().trimmed().isEmpty() ? S("0") : EdFaltas->text().trimmed());
    if (!faltas) {
        ShowMessage(S("Falta inválida: ") + EdFaltas->text());
        return;
    }
    d.faltas = *faltas;
    d.tipoData = QString::number(std::max(0, CBTipoData->currentIndex()));
    d.observacoes = EdObs->text();
    SalvaDiaPonto(m_dados.TOLV.connection(), sessao().CodEmpresa, d);
    const QVariant dia = Freq_CDS->fieldByName(S("DATA")).value();
    abreDias();
    Freq_CDS->locate(S("DATA"), {dia});
    mostraEdicaoDia(false);
}

void TFR_Frequencia::CanIndClick()
{
    mostraEdicaoDia(false);
}

void TFR_Frequencia::mostraEdicaoExtras(bool editando)
{
    LanEx->setVisible(!editando);
    SalEx->setVisible(editando);
    CanEx->setVisible(editando);
    for (QLineEdit *e : {EdQtdExt, EdQtdExt1, EdQtdFalta})
        e->setEnabled(editando);
}

void TFR_Frequencia::LanExClick()
{
    const int m = matFun();
    if (!m)
        return;
    db::Connection &c = m_dados.TOLV.connection();
    const QString mesAno = DataIni->date().toString(S("MMyyyy"));
    ExtrasFuncionario e;
    ExtrasParaLancar(c, sessao().CodEmpresa, mesAno, m,
                     ResumoDoPeriodo(c, sessao().CodEmpresa, m, DataIni->date(), DataFim->date()), e);
    EdQtdExt->setText(e.qtdExt.toBrazilian(2));
    EdQtdExt1->setText(e.qtdExt1.toBrazilian(2));
    EdQtdFalta->setText(e.qtdFalta.toBrazilian(2));
    mostraEdicaoExtras(true);
}

void TFR_Frequencia::SalExClick()
{
    const int m = matFun();
    if (!m)
        return;
    db::Connection &c = m_dados.TOLV.connection();
    const QString mesAno = DataIni->date().toString(S("MMyyyy"));
    ExtrasFuncionario e;
    // the row's other quantities stay; a new row takes the weeks with absences from the days
    if (!LeExtras(c, sessao().CodEmpresa, mesAno, m, e))
        e.semanasFalta = ResumoDoPeriodo(c, sessao().CodEmpresa, m, DataIni->date(), DataFim->date()).semanasFalta;
    const std::pair<QLineEdit *, Currency *> campos[] = {
        {EdQtdExt, &e.qtdExt}, {EdQtdExt1, &e.qtdExt1}, {EdQtdFalta, &e.qtdFalta}};
    for (const auto &[edit, valor] : campos) {
        const auto v = Currency::parseBrazilian(edit->text().trimmed().isEmpty() ? S("0") : edit->text().trimmed());
        if (!v) {
            ShowMessage(S("Quantidade inválida: ") + edit->text());
            edit->setFocus();
            return;
        }
        *valor = *v;
    }
    GravaExtras(c, sessao().CodEmpresa, mesAno, m, Func_CDS->fieldByName(S("NOME")).asString().trimmed(), e);
    mostraEdicaoExtras(false);
}

void TFR_Frequencia::CanExClick()
{
    mostraEdicaoExtras(false);
}

} // namespace zuzaz
