/*
 * Prints a DARF, the Brazilian federal tax payment form, twice on one report with a cutting line
 * between the copies. The constructor creates a one-row dataset to drive the report, then adds
 * three detail bands whose order is the order on paper. Both copies come from the same function
 * and the same data, and differ only in the suffix of their element names. The data is read during
 * construction, so later changes to it do not reach the report.
 */
#include "PrintDARF.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/report/Report.h"

namespace zuzaz {

using namespace report;

namespace {

// Each entry is one printed line with its break already chosen; the loop in copia expects exactly
// four.
const QString Aviso[] = {
    QStringLiteral("É vedado o recolhimento  de  tributos  e  contribuições  administrados pela Secretária da"),
    QStringLiteral("Receita   Federal  cujo   valor  total  seja  inferior  a   R$  10,00,  Ocorrendo   tal   situação, "),
    QStringLiteral("adicione esse valor ao tributo/contribuição de mesmo código de períodos subsequentes, "),
    QStringLiteral("até que o total seja igual ou superior a R$ 10,00."),
};

// One copy of the form in the band; answers its title label.
Label *copia(Band *b, const DadosDarf &d, const QString &sufixo)
{
    // The suffix keeps the names of the two copies apart. It comes before any running number: box
    // 02 is Caixa102 in the first copy and Caixa202 in the second.
    auto nome = [&](const char *n) { return QString::fromLatin1(n) + sufixo; };
    // Sets the font for labels that choose none of their own, such as the three free lines below.
    b->setFont(QStringLiteral("Arial"), 8);
    // Left: the headings, box 01 and the notice.
    b->addBox(nome("Moldura"), {0, 0, 190, 104}, 0.3);
    b->addLabel(nome("Ministerio"), {4, 3, 100, 5}, QStringLiteral("MINISTÉRIO DA FAZENDA"))->setFont(QStringLiteral("Arial"), 10, true);
    b->addLabel(nome("Secretaria"), {4, 8, 100, 5}, QStringLiteral("SECRETÁRIA DA RECEITA FEDERAL"))->setFont(QStringLiteral("Arial"), 9, true);
    b->addLabel(nome("Documento"), {4, 13, 100, 5}, QStringLiteral("Documento de Arrecadação de Receitas Federais"))
        ->setFont(QStringLiteral("Arial"), 9);
    Label *titulo = b->addLabel(nome("DARF"), {4, 19, 100, 9}, d.titulo);
    titulo->setFont(QStringLiteral("Arial"), 18, true);
    b->addBox(nome("Caixa01"), {0, 30, 110, 18});
    b->addLabel(nome("Rotulo01"), {1.5, 30.5, 100, 4}, QStringLiteral("01 NOME / TELEFONE"))->setFont(QStringLiteral("Arial"), 6.5);
    // Aligned to the top and wrapped, so a long name can continue on a second line within the box.
    Label *nomeEmpresa = b->addLabel(nome("Valor01"), {3, 36, 105, 10}, d.nome, Qt::AlignLeft | Qt::AlignTop);
    nomeEmpresa->setFont(QStringLiteral("Arial"), 9, true);
    nomeEmpresa->setWordWrap(true);
    b->addLabel(nome("Atencao"), {3, 52, 100, 5}, QStringLiteral("ATENÇÃO"))->setFont(QStringLiteral("Arial"), 9, true);
    for (int i = 0; i < 4; ++i)
        b->addLabel(nome("Aviso") + QString::number(i + 1), {3, 58 + i * 4.0, 106, 4}, Aviso[i])
            ->setFont(QStringLiteral("Arial"), 6.5);
    const QString livres[] = {d.linha1, d.linha2, d.linha3};
    for (int i = 0; i < 3; ++i)
        b->addLabel(nome("LINHA") + QString::number(i + 1), {3, 77 + i * 5.0, 106, 4.5}, livres[i]);

    // Right: the numbered boxes 02 to 11.
    const struct {
        // The position in this table decides the box number: entry 0 is box 02 and entry 8 is box
        // 10. Inserting or moving an entry renumbers the boxes after it.
        const char *rotulo;
        QString valor;
    } caixas[] = {
        {"PERÍODO DE APURAÇÃO", d.apuracao},
        {"NUMERO DO CPF OU CNPJ", d.cnpj},
        {"CÓDIGO DA RECEITA", d.codReceita},
        {"NÚMERO DE REFERÊNCIA", d.referencia},
        {"DATA DE VENCIMENTO", d.vencimento.isValid() ? d.vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString()},
        {"VALOR DO PRINCIPAL", ValorDarf(d.principal)},
        {"MULTA", ValorDarf(d.multa)},
        {"VALOR DOS JUROS E OU\nENCARGOS DL - 1.025/69", ValorDarf(d.juros)},
        {"VALOR TOTAL", ValorDarf(d.total)},
    };
    // Nine boxes of 8 take 72 of the frame's 104, and box 11 gets the remaining 32. A greater
    // height shrinks box 11 by nine times the increase.
    const double altura = 8;
    for (int i = 0; i < 9; ++i) {
        const double topo = i * altura;
        // Pads to two digits, so i = 0 gives "02" and i = 8 gives "10"; the text is used both in
        // the names and in the printed caption.
        const QString n = QStringLiteral("%1").arg(i + 2, 2, 10, QLatin1Char('0'));
        b->addBox(nome("Caixa") + n, {110, topo, 80, altura});
        Label *rotulo = b->addLabel(nome("Rotulo") + n, {111, topo + 0.3, 47, altura - 0.6},
                                    n + QLatin1Char(' ') + QString::fromUtf8(caixas[i].rotulo));
        rotulo->setFont(QStringLiteral("Arial"), 6.5);
        rotulo->setWordWrap(true);
        // Caption and value meet at 158, where the dividing line runs; the value ends at 188, 2
        // short of the frame.
        b->addLabel(nome("Valor") + n, {158, topo + 1, 30, altura - 2}, caixas[i].valor, Qt::AlignRight | Qt::AlignVCenter)
            ->setFont(QStringLiteral("Arial"), 9, true);
    }
    b->addVLine(nome("Divisa"), 158, 0, 9 * altura);
    b->addBox(nome("Caixa11"), {110, 9 * altura, 80, 104 - 9 * altura});
    b->addLabel(nome("Rotulo11"), {111, 9 * altura + 0.5, 78, 4},
                QStringLiteral("11 AUTENTICAÇÃO BANCÁRIA (somente nas 1º e 2º Vias)"))
        ->setFont(QStringLiteral("Arial"), 6.5);
    return titulo;
}

} // namespace

TFR_PrintDARF::TFR_PrintDARF(const DadosDarf &darf, QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("FR_PrintDARF"));
    // The document prints once: its master is one row.
    m_linha = new ClientDataSet(QStringLiteral("Darf_CDS"), this);
    // The field must be defined before the dataset is created, and the row posted before the
    // report uses it. No element prints N; it only gives the row some content. A second row would
    // repeat all three bands.
    m_linha->addFieldDef(QStringLiteral("N"), FieldType::Integer);
    m_linha->createDataSet();
    m_linha->append();
    m_linha->fieldByName(QStringLiteral("N")).setAsInteger(1);
    m_linha->post();

    RLReport1 = new Report(this);
    RLReport1->setObjectName(QStringLiteral("RLReport1"));
    RLReport1->setTitle(QStringLiteral("DARF"));
    RLReport1->setDataSource(m_linha);

    // The bands add up to 106 + 16 + 106 = 228 in height, and each copy's frame of 104 leaves 2
    // free in its band. Making them taller risks pushing the second copy onto another page.
    RLBand3 = RLReport1->addBand(btDetail, 106, QStringLiteral("RLBand3"));
    DARF1 = copia(RLBand3, darf, QStringLiteral("1"));
    RLBand1 = RLReport1->addBand(btDetail, 16, QStringLiteral("RLBand1"));
    RLBand1->setFont(QStringLiteral("Arial"), 7);
    RLBand1->addLabel(QStringLiteral("RLLabel1"), {0, 4, 20, 4}, QStringLiteral("Corte Aqui"));
    // Starts at 20, where the label's box ends, and runs to the right edge of the forms at 190.
    RLBand1->addHLine(QStringLiteral("RLDraw1"), 20, 6, 170, 0.1);
    RLBand2 = RLReport1->addBand(btDetail, 106, QStringLiteral("RLBand2"));
    DARF2 = copia(RLBand2, darf, QStringLiteral("2"));
}

TFR_PrintDARF::~TFR_PrintDARF() = default;

} // namespace zuzaz
