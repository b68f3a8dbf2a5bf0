#include "PrintPedVT.h"

#include "banking/ValeTransporte.h"
#include "platform/report/FormLayout.h"
#include "platform/report/Report.h"
#include "reports/FolhasPagamento.h"

namespace zuzaz {

const char *const DeclaracaoUsoVT =
    "Declaro, para fins de concessão do Vale-Transporte, que resido no endereço acima e que utilizo o meio de "
    "transporte indicado no percurso informado, comprometendo-me a utilizar os vales recebidos exclusivamente "
    "no meu efetivo deslocamento entre a residência e o trabalho.";
const char *const DeclaracaoCienciaVT =
    "Declaro ainda estar ciente de que a declaração falsa ou o uso indevido do Vale-Transporte constituem falta "
    "grave, autorizo o desconto mensal de até 6% (seis por cento) do meu salário básico para o custeio do "
    "benefício e comprometo-me a atualizar estas informações sempre que houver alteração.";

TFR_PrintPedVT::TFR_PrintPedVT(ClientDataSet *pedidos, QObject *owner)
    : QObject(owner)
{
    using namespace report;
    using namespace report::forma;
#define S QStringLiteral
    setObjectName(S("FR_PrintPedVT"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("Vale Transporte - Pedido de Concessão"));
    RLReport1->setPageSetup(PageSetup::a4());
    RLReport1->setDataSource(pedidos);
    ReportSource *src = RLReport1->source(pedidos);

    // Taller than half a page: every request on a page of its own.
    RLBand1 = RLReport1->addBand(btDetail, 190, S("RLBand1"));
    RLBand1->setFont(S("Arial"), 10);
    RLBand1->addDBImage(S("RLDBImage1"), {0, 0, 32, 22}, src, S("EMP_LOGO"));
    poe(RLBand1, src, {
        texto("RLLabel1", {35, 2, 120, 9}, "VALE TRANSPORTE", Centro, 16, true),
        texto("RLLabel2", {35, 12, 120, 7}, "Pedido de Concessão", Centro, 12),
        linha("RLDraw1", 0, 26, 190),

        texto("RLLabel3", {0, 29, 60, 5}, "EMPREGADOR", Esq, 9, true),
        texto("RLLabel4", {0, 35, 27, 5}, "Razão Social:"),
        campo("RLDBText1", {28, 35, 94, 5}, "EMP_RSOCIAL", Esq, 0, true),
        texto("RLLabel5", {124, 35, 29, 5}, "CNPJ:"),
        campo("RLDBText2", {154, 35, 36, 5}, "EMP_CNPJ"),
        texto("RLLabel6", {0, 41, 27, 5}, "Endereço:"),
        campo("RLDBText3", {28, 41, 162, 5}, "EMP_ENDERECO"),
        texto("RLLabel7", {0, 47, 27, 5}, "Cidade:"),
        campo("RLDBText4", {28, 47, 94, 5}, "EMP_CIDADE"),
        texto("RLLabel8", {124, 47, 29, 5}, "UF:"),
        campo("RLDBText5", {154, 47, 36, 5}, "EMP_UF"),
        linha("RLDraw2", 0, 54, 190),

        texto("RLLabel9", {0, 57, 60, 5}, "EMPREGADO", Esq, 9, true),
        texto("RLLabel10", {0, 63, 27, 5}, "Nome:"),
        campo("RLDBText6", {28, 63, 94, 5}, "NOME", Esq, 0, true),
        texto("RLLabel11", {124, 63, 29, 5}, "CTPS/Série:"),
        campo("RLDBText7", {154, 63, 36, 5}, "CTPS"),
        texto("RLLabel12", {0, 69, 27, 5}, "Endereço:"),
        campo("RLDBText8", {28, 69, 94, 5}, "ENDERECO"),
        texto("RLLabel13", {124, 69, 29, 5}, "Nº:"),
        campo("RLDBText9", {154, 69, 36, 5}, "NUMERO"),
        texto("RLLabel14", {0, 75, 27, 5}, "Bairro:"),
        campo("RLDBText10", {28, 75, 94, 5}, "BAIRRO"),
        texto("RLLabel15", {124, 75, 29, 5}, "Data do Pedido:"),
        campo("RLDBText11", {154, 75, 36, 5}, "DATAI_VT"),
        linha("RLDraw3", 0, 82, 190),

        texto("RLLabel16", {0, 85, 60, 5}, "TRANSPORTE", Esq, 9, true),
        texto("RLLabel17", {0, 91, 27, 5}, "Condução:"),
        campo("RLDBText12", {28, 91, 162, 5}, "CONDUCAO"),
        texto("RLLabel18", {0, 97, 27, 5}, "Percurso:"),
        campo("RLDBText13", {28, 97, 162, 5}, "PERCURSO"),
        linha("RLDraw4", 0, 104, 190),

        texto("RLLabel19", {0, 109, 190, 16}, DeclaracaoUsoVT),
        texto("RLLabel20", {0, 127, 190, 16}, DeclaracaoCienciaVT),
        texto("RLLabel21", {0, 152, 190, 6}, "______ de ___________________________ de _____________", Centro),
        linha("RLDraw5", 50, 175, 90),
        texto("RLLabel22", {50, 176, 90, 5}, "Assinatura do Empregado", Centro),
    });
    for (const char *nome : {"RLLabel19", "RLLabel20"}) {
        Label *l = elemento<Label>(RLBand1, QString::fromLatin1(nome));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignJustify | Qt::AlignTop);
    }
    elemento<DBText>(RLBand1, S("RLDBText2"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = TextoComMascara(t.trimmed(), "99.999.999/9999-99");
    });
    elemento<DBText>(RLBand1, S("RLDBText3"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = EnderecoEmpregadorVT(t, src->value(S("EMP_NUMERO")).toString(), src->value(S("EMP_BAIRRO")).toString());
    });
    elemento<DBText>(RLBand1, S("RLDBText7"))->setBeforePrint([src](Element *, QString &t, bool &) {
        t = CtpsSerieVT(t, src->value(S("SERIE")).toString());
    });
    elemento<DBText>(RLBand1, S("RLDBText13"))->setBeforePrint([](Element *, QString &t, bool &) {
        t = TextoPercursoVT(t);
    });
#undef S
}

} // namespace zuzaz
