#include "ParametrosSistema.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

QString ChaveParametro(const QString &parId)
{
    return parId.left(TamanhoChaveParametro);
}

CampoParametro CampoDoTipo(const QString &parTipo)
{
    const QString tipo = parTipo.trimmed().toUpper();
    if (tipo == QLatin1String("C"))
        return CampoParametro::Texto;
    if (tipo == QLatin1String("I") || tipo == QLatin1String("P"))
        return CampoParametro::Percentual;
    if (tipo == QLatin1String("M"))
        return CampoParametro::Moeda;
    if (tipo == QLatin1String("L"))
        return CampoParametro::SimNao;
    return CampoParametro::Nenhum;
}

const QList<ParametroPadrao> &ParametrosPadrao()
{
    static const QList<ParametroPadrao> padroes = [] {
        const Currency zero;
        const Currency centavo = Currency::fromRaw(100);  // 0,01
        const QString S = QStringLiteral("S");
        const QString N = QStringLiteral("N");
        const QString vazio;
        auto p = [](const char *id, const char *nome, const char *tipo, const QString &valor, const QString &texto,
                    Currency moeda, Currency decimal) {
            return ParametroPadrao{QString::fromUtf8(id), QString::fromUtf8(nome), QString::fromUtf8(tipo),
                                   valor, texto, moeda, decimal};
        };
        auto t = [](const char *texto) { return QString::fromUtf8(texto); };
        return QList<ParametroPadrao>{
            p("PROV_DEC", "Provisão de Cáculos Férias", "P", S, vazio, zero, Currency::fromRaw(3334)),
            p("PROV_ENC", "Provisão de Cáculos Encargos", "P", S, vazio, zero, Currency::fromRaw(3480)),
            p("MES_COMERC", "Considerar Mês Comercial nos Calculos(30 dias)", "L", S, vazio, zero, zero),
            p("DESC_FERIAS", "Descontar Adiantamento de férias na folha", "L", S, vazio, zero, zero),
            p("RECDESC_FERIAS", "Descontar Adiantamento de férias na folha", "L", S, vazio, zero, zero),
            p("PEGAR_FGTS", "Pegar valor do FGTS da Base do INSS ?", "L", S, vazio, zero, zero),
            p("PASTA_SEFI", "Pasta para gerar o SEFIP", "C", S, t("C:\\Velmo\\Zuzaz"), zero, zero),
            p("CALC_LIQ", "Valor a Acrescentar Para Calcular Liquido", "M", S, t(" "), centavo, zero),
            p("XML_INI", "Pasta para XML eventos iniciais", "C", vazio, t("C:\\VELMO\\ESocial"), centavo, zero),
            p("NA_ADM", "Na admissão calcular pelo ultima dia do mês)", "L", S, vazio, zero, zero),
            p("PASTA_FOTO", "Pasta para foto do empregado", "C", vazio, t("c:\\Velmo\\Fotos"), zero, zero),
            p("PASTA_PTO", "Pasta para importar arquivos do ponto", "C", vazio, t("c:\\Velmo\\Ponto"), zero, zero),
            p("PASTA_TABES", "Pasta para arquivos PDF Tabelas eSocial", "C", vazio, t("c:\\Velmo\\Tab_Es"), zero,
              zero),
            p("CRED_CXA", "Pasta para arquivos Remersa Caixa", "C", vazio, t("C:\\Caixa\\Caixa Programado\\Remessa"),
              zero, zero),
            p("IBGE_ACBR", "Pasta para arquivos Acbr", "C", vazio, t("C:\\Velmo\\Esocial"), centavo, zero),
            p("TMP_ACBR", "Tempo de Verificação Monitor E Social", "N", vazio, t("10000"), centavo, zero),
            p("VENC_PIS", "Dia de vencimento do PIS", "C", vazio, t("0"), centavo, zero),
            p("VENC_IRRF", "Dia de vencimento do IRRF", "C", vazio, t("0"), centavo, zero),
            p("PASTA_WEB", "Pasta para Contra Cheque WEB", "C", vazio, t("C:\\wamp64\\www\\CCheque"), centavo, zero),
            p("PAGA_UMTER", "Pagar Um Terço no Rec. de Férias", "L", vazio, t("S"), centavo, zero),
            p("SIGA_ES", "Sigla Para Portal Esocial", "C", vazio, t("C"), centavo, zero),
            p("AUT_PAG", "Precisa de Autorização para incluir na Zuzaz ?", "L", N, t("N"), centavo, zero),
            p("DUP_VINC", "Permitrir mais de 1 CPF ativos ?", "L", N, t("N"), centavo, zero),
            // The backup copy of the client's database made before a new version changes it.
            p("BKP_ATUALIZ", "Fazer cópia do banco antes de atualizar a versão", "L", S, vazio, zero, zero),
        };
    }();
    return padroes;
}

bool LocalizaParametro(ClientDataSet &parSis, const QString &parId)
{
    if (parSis.indexFieldNames().compare(QLatin1String("PAR_ID"), Qt::CaseInsensitive) != 0)
        parSis.setIndexFieldNames(QStringLiteral("PAR_ID"));
    return parSis.findKey({ChaveParametro(parId)});
}

int AtualizaParametros(ClientDataSet &parSis)
{
    int incluidos = 0;
    for (const ParametroPadrao &padrao : ParametrosPadrao()) {
        if (LocalizaParametro(parSis, padrao.parId))
            continue;
        parSis.append();
        auto texto = [&](const char *campo, const QString &valor) {
            if (!valor.isNull())
                parSis.fieldByName(QString::fromLatin1(campo)).setAsString(valor);
        };
        texto("PAR_ID", ChaveParametro(padrao.parId));
        texto("PAR_NOME", padrao.nome);
        texto("PAR_TIPO", padrao.tipo);
        texto("PAR_VALOR", padrao.valor);
        texto("PAR_VLTEXTO", padrao.vlTexto);
        parSis.fieldByName(QStringLiteral("PAR_VLMOEDA")).setAsCurrency(padrao.vlMoeda);
        parSis.fieldByName(QStringLiteral("PAR_DECIMAL")).setAsCurrency(padrao.decimal);
        parSis.post();
        // A refused row has been shown by the reconcile dialog; the rest is not added.
        if (parSis.applyUpdates(0) > 0)
            throw Abort{};
        parSis.refresh();
        ++incluidos;
    }
    return incluidos;
}

} // namespace zuzaz
