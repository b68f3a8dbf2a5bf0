#include "PrintConsig.h"

#include "banking/ControleEmprestimos.h"
#include "platform/report/Report.h"
#include "platform/report/StandardPageHeader.h"

namespace zuzaz {

using namespace report;

namespace {

#define S QStringLiteral

QString TextoStatus(const QString &status)
{
    const QString s = status.trimmed();
    if (s == S("C"))
        return S("Conferi");
    if (s == S("Q"))
        return S("Quitado");
    return S("Aberto");
}

} // namespace

TFR_PrintConsig::TFR_PrintConsig(ClientDataSet *emprestimos, ClientDataSet *empresa, db::Connection &conexao,
                                 QObject *owner)
    : QObject(owner)
    , m_conexao(conexao)
{
    setObjectName(S("FR_PrintConsig"));
    RLReport1 = new Report(this);
    RLReport1->setObjectName(S("RLReport1"));
    RLReport1->setTitle(S("CONTROLE DE EMPRESTIMOS CONSIGNADOS"));
    RLReport1->setDataSource(emprestimos);
    RLReport1->setPageSetup(PageSetup::a4(poLandscape));
    ReportSource *src = RLReport1->source(emprestimos);

    StandardHeaderOptions opcoes;
    opcoes.title = S("CONTROLE DE EMPRESTIMOS CONSIGNADOS");
    opcoes.company = empresa ? RLReport1->source(empresa) : nullptr;
    opcoes.referenceLines = 0;
    opcoes.captionHeight = 0;
    addStandardPageHeader(*RLReport1, opcoes);

    RLGroup1 = RLReport1->addGroup(S("CREDOR"), S("RLGroup1"));
    Band *cabecalho = RLGroup1->addBand(btHeader, 12, S("RLBand2"));
    cabecalho->setFont(S("Arial"), 8, true);
    DBText *credor = cabecalho->addDBText(S("RLDBTextCredor"), {0, 0, 180, 5}, src, S("CREDOR"));
    credor->setBeforePrint([this, src](Element *, QString &text, bool &) {
        text = TituloCredor(m_conexao, src->value(S("CREDOR")).toString().trimmed());
    });
    const struct {
        const char *nome;
        double left, width;
        const char *titulo;
    } colunas[] = {
        {"RLLabel2", 0, 16, "MATRIC"},          {"RLLabel3", 17, 70, "NOME DO FUNCIONÁRIO"},
        {"RLLabel4", 88, 60, "DESCRIÇÃO DESCONTO"}, {"RLLabel5", 149, 22, "PARCELAS"},
        {"RLLabel6", 172, 26, "VL. DA PARCELA"}, {"RLLabel7", 199, 18, "STATUS"},
        {"RLLabel8", 218, 59, "OBSERVAÇÃO"},
    };
    for (const auto &c : colunas)
        cabecalho->addLabel(QLatin1String(c.nome), {c.left, 6, c.width, 5}, QString::fromUtf8(c.titulo));

    Band *detalhe = RLGroup1->addBand(btDetail, 5, S("RLBand3"));
    detalhe->setFont(S("Arial"), 8);
    DBText *matric = detalhe->addDBText(S("RLDBText1"), {0, 0, 16, 5}, src, S("MATFUN"));
    matric->setDisplayMask(S("00000"));
    DBText *nome = detalhe->addDBText(S("RLDBText2"), {17, 0, 70, 5}, src, S("NOME"));
    nome->setBeforePrint([](Element *, QString &text, bool &) { text = text.trimmed().left(34); });
    detalhe->addDBText(S("RLDBText3"), {88, 0, 60, 5}, src, S("DESCRICAO"));
    DBText *parcelas = detalhe->addDBText(S("RLDBText4"), {149, 0, 22, 5}, src, S("TOTAL_APAG"), Qt::AlignCenter);
    parcelas->setBeforePrint([src](Element *, QString &text, bool &) {
        text = QString::number(src->value(S("TOTAL_APAG")).toInt()) + S(" / ")
            + QString::number(src->value(S("TOTAL_PAR")).toInt());
    });
    detalhe->addDBText(S("RLDBText5"), {172, 0, 26, 5}, src, S("VALOR_PAR"), Qt::AlignRight | Qt::AlignVCenter);
    DBText *status = detalhe->addDBText(S("RLDBText6"), {199, 0, 18, 5}, src, S("STATUS"), Qt::AlignCenter);
    status->setBeforePrint([src](Element *, QString &text, bool &) {
        text = TextoStatus(src->value(S("STATUS")).toString());
    });
    detalhe->addDBText(S("RLDBText7"), {218, 0, 59, 5}, src, S("OBSERVACAO"));
}

} // namespace zuzaz
