// The console's tab "Importar ": a client's registration forms printed to a workbook,
// staged and reviewed (step 1), then their jobs (step 2) and the employees (step 3),
// each step checked whole and written in one transaction (tools/ImportaPlanilhas.h).
#include "Rotinas.h"

#include "data/Sessao.h"
#include "platform/ui/Prompter.h"
#include "platform/widgets/ExceptionHandler.h"
#include "platform/widgets/FormHelpers.h"
#include "platform/widgets/ScreenRegistry.h"
#include "tools/IntegraDos.h"

#include <algorithm>

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zuzaz {

namespace {
QString S(const char *t) { return QString::fromUtf8(t); }

// The value of a staged form in a column of DBGrid24.
QVariant valorFicha(const FichaRegistro &f, int coluna)
{
    switch (coluna) {
    case 0: return f.nome;
    case 1: return f.cpf;
    case 2: return f.admissao.isValid() ? QVariant(f.admissao) : QVariant();
    case 3: return f.funcao;
    case 4: return QVariant::fromValue(f.salini);
    case 5: return f.codfun;
    case 6: return f.dnascto.isValid() ? QVariant(f.dnascto) : QVariant();
    case 7: return f.rg;
    case 8: return f.ctps;
    default: return f.nomcid;
    }
}

bool antes(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() && !b.isNull();
    if (a.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate();
    if (a.typeId() != QMetaType::QString)
        return Currency::fromVariant(a).value_or(Currency()) < Currency::fromVariant(b).value_or(Currency());
    return a.toString() < b.toString();
}
} // namespace

void TFR_Rotinas::montaImportar()
{
    TabImportar = new QWidget(PageControl1);
    TabImportar->setObjectName(S("TabImportar"));
    PageControl1->addTab(TabImportar, S("Importar "));
    PageControlImportar = new QTabWidget(TabImportar);
    PageControlImportar->setObjectName(S("PageControlImportar"));
    auto *v = new QVBoxLayout(TabImportar);
    v->addWidget(PageControlImportar);

    TabSheet12 = new QWidget(PageControlImportar);
    TabSheet12->setObjectName(S("TabSheet12"));
    PageControlImportar->addTab(TabSheet12, S("Fichas de Registro"));
    TabSheet15 = new QWidget(PageControlImportar);
    TabSheet15->setObjectName(S("TabSheet15"));
    PageControlImportar->addTab(TabSheet15, S("Tabelas"));
    EdPlanilhaTabelas = new QLineEdit(TabSheet15);
    EdPlanilhaTabelas->setObjectName(S("EdPlanilhaTabelas"));
    BitBtn133 = botaoNomeado(TabSheet15, "BitBtn133", S("..."));
    EdDepartamento = new QLineEdit(TabSheet15);
    EdDepartamento->setObjectName(S("EdDepartamento"));
    EdDepartamento->setMaxLength(6);
    EdDepartamento->setMaximumWidth(80);
    EdItemPlano = new QLineEdit(TabSheet15);
    EdItemPlano->setObjectName(S("EdItemPlano"));
    EdItemPlano->setMaxLength(3);
    EdItemPlano->setMaximumWidth(50);
    BitBtn134 = botaoNomeado(TabSheet15, "BitBtn134", S("Setores"));
    BitBtn137 = botaoNomeado(TabSheet15, "BitBtn137", S("IBGE"));
    BitBtn138 = botaoNomeado(TabSheet15, "BitBtn138", S("Insabul"));
    BitBtn139 = botaoNomeado(TabSheet15, "BitBtn139", S("P. Saúde"));
    auto *t1 = new QHBoxLayout;
    t1->addWidget(new QLabel(S("Planilha"), TabSheet15));
    t1->addWidget(EdPlanilhaTabelas, 1);
    t1->addWidget(BitBtn133);
    auto *t2 = new QHBoxLayout;
    t2->addWidget(new QLabel(S("Departamento"), TabSheet15));
    t2->addWidget(EdDepartamento);
    t2->addWidget(BitBtn134);
    t2->addSpacing(16);
    t2->addWidget(new QLabel(S("Item do Plano"), TabSheet15));
    t2->addWidget(EdItemPlano);
    t2->addWidget(BitBtn139);
    t2->addSpacing(16);
    t2->addWidget(BitBtn138);
    t2->addWidget(BitBtn137);
    t2->addStretch(1);
    BitBtn136 = botaoNomeado(TabSheet15, "BitBtn136", S("Funcionários"));
    BitBtn140 = botaoNomeado(TabSheet15, "BitBtn140", S("Lab"));
    EdItemCliente = new QLineEdit(TabSheet15);
    EdItemCliente->setObjectName(S("EdItemCliente"));
    EdItemCliente->setMaxLength(3);
    EdItemCliente->setMaximumWidth(50);
    EdSetorLab = new QLineEdit(TabSheet15);
    EdSetorLab->setObjectName(S("EdSetorLab"));
    EdSetorLab->setMaxLength(9);
    EdSetorLab->setMaximumWidth(100);
    auto *t3 = new QHBoxLayout;
    t3->addWidget(new QLabel(S("Item do Cliente"), TabSheet15));
    t3->addWidget(EdItemCliente);
    t3->addWidget(BitBtn136);
    t3->addSpacing(16);
    t3->addWidget(new QLabel(S("Setor do Lab"), TabSheet15));
    t3->addWidget(EdSetorLab);
    t3->addWidget(BitBtn140);
    t3->addStretch(1);
    auto *lt = new QVBoxLayout(TabSheet15);
    lt->addLayout(t1);
    lt->addLayout(t2);
    lt->addLayout(t3);
    lt->addStretch(1);
    connect(BitBtn133, &QPushButton::clicked, this, [this] {
        const QString p = QFileDialog::getOpenFileName(this, S("Planilha"), QString(), S("Planilhas (*.xlsx *.xls)"));
        if (!p.isEmpty())
            EdPlanilhaTabelas->setText(p);
    });
    const std::pair<QPushButton *, TabelaPlanilha> botoes[] = {
        {BitBtn134, TabelaPlanilha::Setores}, {BitBtn137, TabelaPlanilha::Ibge}, {BitBtn138, TabelaPlanilha::Insalubridade},
        {BitBtn139, TabelaPlanilha::PlanoSaude}};
    const std::pair<QPushButton *, CadastroPlanilha> cadastros[] = {{BitBtn136, CadastroPlanilha::Funcionarios},
                                                                    {BitBtn140, CadastroPlanilha::Lab}};
    for (const auto &[b, qual] : cadastros)
        connect(b, &QPushButton::clicked, this, [this, q = qual] {
            guarded([&] {
                ClientePlanilha c;
                c.empresa = sessao().CodEmpresa;
                c.departamento = EdDepartamento->text().trimmed();
                c.itemPlano = EdItemPlano->text().trimmed();
                c.itemCliente = EdItemCliente->text().trimmed();
                c.setorLab = EdSetorLab->text().trimmed();
                ShowMessage(ImportaFuncionariosPlanilha(*m_conexao, q, EdPlanilhaTabelas->text(), c).mensagem());
            });
        });
    for (const auto &[b, qual] : botoes)
        connect(b, &QPushButton::clicked, this, [this, q = qual] { importaTabela(q, EdPlanilhaTabelas->text()); });

    BitBtn124 = botaoNomeado(TabSheet12, "BitBtn124", S("Fichas de Registro"));
    BitBtn125 = botaoNomeado(TabSheet12, "BitBtn125", S("Importar Cargos"));
    BitBtn126 = botaoNomeado(TabSheet12, "BitBtn126", S("Importar Cad"));
    EdFichaSetor = new QLineEdit(TabSheet12);
    EdFichaSetor->setObjectName(S("EdFichaSetor"));
    EdFichaSetor->setMaximumWidth(110);
    EdFichaUF = new QLineEdit(TabSheet12);
    EdFichaUF->setObjectName(S("EdFichaUF"));
    EdFichaUF->setMaxLength(2);
    EdFichaUF->setMaximumWidth(40);
    DBGrid24 = new QTableWidget(0, 10, TabSheet12);
    DBGrid24->setObjectName(S("DBGrid24"));
    DBGrid24->setHorizontalHeaderLabels({S("NOME"), S("CPF"), S("ADMISSAO"), S("FUNCAO"), S("SALINI"), S("CODFUN"),
                                         S("DNASCTO"), S("RG"), S("CTPS"), S("NOMCID")});
    DBGrid24->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid24->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid24->verticalHeader()->hide();

    auto *topo = new QHBoxLayout;
    topo->addWidget(BitBtn124);
    topo->addWidget(BitBtn125);
    topo->addSpacing(16);
    topo->addWidget(new QLabel(S("Setor"), TabSheet12));
    topo->addWidget(EdFichaSetor);
    topo->addWidget(new QLabel(S("UF"), TabSheet12));
    topo->addWidget(EdFichaUF);
    topo->addWidget(BitBtn126);
    topo->addStretch(1);
    auto *l = new QVBoxLayout(TabSheet12);
    l->addLayout(topo);
    l->addWidget(DBGrid24, 1);

    connect(DBGrid24->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int coluna) { guarded([this, coluna] { DBGrid24TitleClick(coluna); }); });
    connect(BitBtn124, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn124Click);
    connect(BitBtn125, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn125Click);
    connect(BitBtn126, &QPushButton::clicked, this, &TFR_Rotinas::BitBtn126Click);
}

void TFR_Rotinas::BitBtn124Click()
{
    const QString planilha = QFileDialog::getOpenFileName(this, S("Fichas de Registro"), QString(), S("Planilhas (*.xlsx *.xls)"));
    if (planilha.isEmpty())
        return;
    carregaFichas(planilha);
}

void TFR_Rotinas::carregaFichas(const QString &planilha)
{
    guarded([&] {
        const ResultadoImportador r = LeFichasRegistro(planilha, m_fichas);
        mostraFichas();
        if (!r.gravou())
            ShowMessage(r.mensagem());
    });
}

void TFR_Rotinas::BitBtn125Click()
{
    guarded([this] {
        const ResultadoImportador r = ImportaCargosFichas(*m_conexao, sessao().CodEmpresa, 1, m_fichas);
        mostraFichas();
        ShowMessage(r.mensagem());
    });
}

void TFR_Rotinas::BitBtn126Click()
{
    guarded([this] {
        ShowMessage(ImportaCadastroFichas(*m_conexao, sessao().CodEmpresa, EdFichaSetor->text().trimmed(),
                                          EdFichaUF->text().trimmed().toUpper(), m_fichas, QDate::currentDate())
                        .mensagem());
    });
}

void TFR_Rotinas::mostraFichas()
{
    DBGrid24->setRowCount(int(m_fichas.size()));
    auto data = [](const QDate &d) { return d.isValid() ? d.toString(S("dd/MM/yyyy")) : QString(); };
    for (int i = 0; i < int(m_fichas.size()); ++i) {
        const FichaRegistro &f = m_fichas[i];
        const QStringList c{f.nome, f.cpf, data(f.admissao), f.funcao, f.salini.toBrazilian(2), f.codfun, data(f.dnascto),
                            f.rg, f.ctps, f.nomcid};
        for (int k = 0; k < int(c.size()); ++k)
            DBGrid24->setItem(i, k, new QTableWidgetItem(c[k]));
    }
    DBGrid24->resizeColumnsToContents();
}

void TFR_Rotinas::importaTabela(TabelaPlanilha qual, const QString &planilha)
{
    guarded([&] {
        ClientePlanilha c;
        c.empresa = sessao().CodEmpresa;
        c.departamento = EdDepartamento->text().trimmed();
        c.itemPlano = EdItemPlano->text().trimmed();
        const ResultadoImportador r = ImportaTabelaPlanilha(*m_conexao, qual, planilha, c);
        ShowMessage(qual == TabelaPlanilha::Niveis && r.gravou() ? S("Valores gravados com sucesso\n") + r.mensagem() : r.mensagem());
    });
}

void TFR_Rotinas::BitBtn105Click()
{
    const QString p = QFileDialog::getOpenFileName(this, S("Imp Excel Niv"), QString(), S("Planilhas (*.xlsx *.xls)"));
    if (!p.isEmpty())
        importaTabela(TabelaPlanilha::Niveis, p);
}

void TFR_Rotinas::DBGrid24TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= DBGrid24->columnCount())
        return;
    std::stable_sort(m_fichas.begin(), m_fichas.end(),
                     [coluna](const FichaRegistro &a, const FichaRegistro &b) { return antes(valorFicha(a, coluna), valorFicha(b, coluna)); });
    mostraFichas();
    const QString titulo = DBGrid24->horizontalHeaderItem(coluna)->text();
    const auto t = InputBox(S("Localizar"), S("Informe ") + titulo, QString());
    if (!t)
        return;
    QList<QVariant> valores;
    for (const FichaRegistro &f : m_fichas)
        valores << valorFicha(f, coluna);
    QString erro;
    const int linha = LinhaMaisProxima(valores, t->toUpper(), titulo, &erro);
    if (!erro.isEmpty())
        ShowMessage(erro);
    else if (linha >= 0)
        DBGrid24->setCurrentCell(linha, coluna);
}

} // namespace zuzaz
