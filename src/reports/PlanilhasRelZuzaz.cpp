#include "PlanilhasRelZuzaz.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/office/WorkbookWriter.h"

namespace zuzaz {

const std::vector<ColunaPlanilha> &ColunasPlanilhaResumoGeral()
{
    static const std::vector<ColunaPlanilha> c{
        {"CÓDIGO", "CODRDE", ColunaPlanilha::Texto},         {"TIPO", "TIPO", ColunaPlanilha::Texto},
        {"DESCRIÇÃO", "DESCRICAO", ColunaPlanilha::Texto},   {"TIPO_RDE", "RDETIPO", ColunaPlanilha::Texto},
        {"REMUNERAÇÃO", "REM", ColunaPlanilha::Dinheiro},    {"DESCONTO", "DESCTO", ColunaPlanilha::Dinheiro}};
    return c;
}

const std::vector<ColunaPlanilha> &ColunasPlanilhaResumoSetor()
{
    static const std::vector<ColunaPlanilha> c{
        {"COD SETOR", "CODSET", ColunaPlanilha::Texto},      {"NOME DO SETOR", "NOMESETOR", ColunaPlanilha::Texto},
        {"COD", "CODRDE", ColunaPlanilha::Texto},            {"DESCRIÇÃO", "DESCRICAO", ColunaPlanilha::Texto},
        {"TIPO_RDE", "TIPORDE", ColunaPlanilha::Texto},      {"REMUNERAÇÃO", "REMUN", ColunaPlanilha::Dinheiro},
        {"DESCONTO", "DESCTO", ColunaPlanilha::Dinheiro}};
    return c;
}

const std::vector<ColunaPlanilha> &ColunasPlanilhaFolhaAlfa()
{
    static const std::vector<ColunaPlanilha> c{{"CÓDIGO", "MATFUN", ColunaPlanilha::Inteiro},
                                               {"NOME", "NOME", ColunaPlanilha::Texto},
                                               {"CPF", "CPF", ColunaPlanilha::Texto},
                                               {"LIQUIDO", "LIQUIDO", ColunaPlanilha::Dinheiro}};
    return c;
}

bool GravaPlanilha(ClientDataSet &dados, const std::vector<ColunaPlanilha> &colunas, const QString &nomePlanilha,
                   const QString &arquivo, QString *erro)
{
    office::WorkbookWriter planilha;
    planilha.addSheet(nomePlanilha);
    for (int c = 0; c < int(colunas.size()); ++c) {
        planilha.writeText(0, c, QString::fromUtf8(colunas[c].titulo), true);
        planilha.setColumnWidth(c, colunas[c].tipo == ColunaPlanilha::Texto ? 30 : 14);
    }
    if (dados.active() && !dados.isEmpty()) {
        const auto marca = dados.bookmark();
        int linha = 1;
        for (dados.first(); !dados.eof(); dados.next(), ++linha)
            for (int c = 0; c < int(colunas.size()); ++c) {
                const Field &campo = dados.fieldByName(QString::fromLatin1(colunas[c].campo));
                if (campo.isNull())
                    continue;
                switch (colunas[c].tipo) {
                case ColunaPlanilha::Texto: planilha.writeText(linha, c, campo.asString().trimmed()); break;
                case ColunaPlanilha::Inteiro: planilha.writeInteger(linha, c, campo.asInteger()); break;
                case ColunaPlanilha::Dinheiro: planilha.writeCurrency(linha, c, campo.asCurrency()); break;
                }
            }
        dados.gotoBookmark(marca);
    }
    return planilha.save(arquivo, erro);
}

} // namespace zuzaz
