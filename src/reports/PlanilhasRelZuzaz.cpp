#include "PlanilhasRelZuzaz.h"

#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/office/WorkbookWriter.h"

#include <QFile>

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

const std::vector<ColunaPlanilha> &ColunasPlanilhaCadastro()
{
    using C = ColunaPlanilha;
    static const std::vector<ColunaPlanilha> c{
        {"CODIGO", "CODIGO", C::Inteiro},        {"NOME", "NOME", C::Texto},
        {"ADMISSÃO", "ADMISSAO", C::Data},       {"DESLIG", "DESLIG", C::Data},
        {"DT. NASCTO", "DNASCTO", C::Data},      {"SEXO", "DESCSEXO", C::Texto},
        {"EST CIVIL", "ESTADOCIVIL", C::Texto},  {"FONE", "FONE", C::Texto},
        {"CELULAR", "CELULAR", C::Texto},        {"CTPS-SÉRIE", "CTPS", C::Texto, "SERIE"},
        {"BANCO", "BCOSAL", C::Texto},           {"AGÊNCIA", "AGESAL", C::Texto},
        {"CONTA", "CTASAL", C::Texto},           {"SALÁRIO", "SALARIO", C::Dinheiro},
        {"FIXOS", "FIXOS", C::Dinheiro},         {"TOTAL", "SALTOTAL", C::Dinheiro},
        {"FUNÇÃO", "NOMECARGO", C::Texto},       {"SETOR", "NOMESETOR", C::Texto},
        {"C P F", "CPF", C::Texto},              {"RG", "RG", C::Texto},
        {"EMISSÃO", "DATAEMI", C::Data},         {"ORGÃO", "ORGEMI", C::Texto},
        {"PIS", "PIS", C::Texto},                {"ENDEREÇO", "ENDERECO", C::Texto, "NUMERO"},
        {"BAIRRO", "BAIRRO", C::Texto},          {"CIDADE", "NOMCID", C::Texto},
        {"PAI", "PAI", C::Texto},                {"MAE", "MAE", C::Texto},
        {"VENC FER", "VENCFER", C::Data},        {"INSTRUÇÃO", "INSTRUCAO", C::Texto},
        {"JORNADA", "JORNADA", C::Inteiro},      {"HAPPROF", "HAPPROF", C::Texto},
        {"TITULO", "TITTULO", C::Texto},         {"ZONA", "ZONA", C::Texto},
        {"SECÇÃO", "SECCAO", C::Texto},          {"T. SERV", "TEMPOSER", C::Inteiro},
        {"VC T. SERV", "VENCATS", C::Data},      {"CONRATO", "DESCRICAO", C::Texto},
        {"NIVEL", "NIVSAL", C::Inteiro}};
    return c;
}

const std::vector<ColunaPlanilha> &ColunasPlanilhaRde()
{
    using C = ColunaPlanilha;
    static const std::vector<ColunaPlanilha> c{
        {"MATRIC", "CODIGO", C::Inteiro},   {"NOME", "NOME", C::Texto},   {"FUNÇÃO", "NOMECARGO", C::Texto},
        {"SETOR", "NOMESETOR", C::Texto},   {"COD_RDE", nullptr, C::Texto}, {"TIPO", nullptr, C::Texto},
        {"VALOR", nullptr, C::Texto}};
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
                if (!colunas[c].campo)
                    continue;
                const Field &campo = dados.fieldByName(QString::fromLatin1(colunas[c].campo));
                if (colunas[c].junto) {
                    const Field &segundo = dados.fieldByName(QString::fromLatin1(colunas[c].junto));
                    if (!campo.isNull() || !segundo.isNull())
                        planilha.writeText(linha, c,
                                           campo.asString().trimmed() + QStringLiteral("-") + segundo.asString().trimmed());
                    continue;
                }
                if (campo.isNull())
                    continue;
                switch (colunas[c].tipo) {
                case ColunaPlanilha::Texto: planilha.writeText(linha, c, campo.asString().trimmed()); break;
                case ColunaPlanilha::Data: planilha.writeDate(linha, c, campo.asDate()); break;
                case ColunaPlanilha::Inteiro: planilha.writeInteger(linha, c, campo.asInteger()); break;
                case ColunaPlanilha::Dinheiro: planilha.writeCurrency(linha, c, campo.asCurrency()); break;
                }
            }
        dados.gotoBookmark(marca);
    }
    return planilha.save(arquivo, erro);
}

bool GravaPlanilhaConsulta(const db::QueryResult &dados, const QString &nomePlanilha, const QString &arquivo,
                           QString *erro)
{
    office::WorkbookWriter planilha;
    planilha.addSheet(nomePlanilha);
    for (int c = 0; c < int(dados.columns.size()); ++c) {
        planilha.writeText(0, c, dados.columns[size_t(c)].name, true);
        planilha.setColumnWidth(c, 18);
    }
    for (int l = 0; l < int(dados.rows.size()); ++l)
        for (int c = 0; c < int(dados.columns.size()); ++c) {
            const QVariant &v = dados.rows[size_t(l)][size_t(c)];
            if (v.isNull())
                continue;
            const int tipo = v.metaType().id();
            if (tipo == qMetaTypeId<Currency>())
                planilha.writeCurrency(l + 1, c, v.value<Currency>());
            else if (tipo == QMetaType::LongLong || tipo == QMetaType::Int)
                planilha.writeInteger(l + 1, c, v.toLongLong());
            else if (tipo == QMetaType::Double)
                planilha.writeNumber(l + 1, c, v.toDouble());
            else if (tipo == QMetaType::QDate)
                planilha.writeDate(l + 1, c, v.toDate());
            else if (tipo == QMetaType::QDateTime)
                planilha.writeDateTime(l + 1, c, v.toDateTime());
            else
                planilha.writeText(l + 1, c, v.toString().trimmed());
        }
    return planilha.save(arquivo, erro);
}

} // namespace zuzaz
