#include "EventoS1010.h"

#include "platform/dataset/ClientDataSet.h"

namespace zuzaz {

RubricaS1010 rubricaDaLinha(ClientDataSet &t)
{
    auto c = [&](const char *nome) { return t.fieldByName(QString::fromLatin1(nome)).asString(); };
    RubricaS1010 r;
    r.codigo = c("CODIGO");
    r.descricao = c("DESCRICAO");
    r.iniValid = c("ES1010_16");
    r.fimValid = c("ES1010_17");
    r.natRubr = c("ES1010_20");
    r.tpRubr = c("ES1010_21");
    r.codIncCP = c("ES1010_22");
    r.codIncIRRF = c("ES1010_23");
    r.codIncFGTS = c("ES1010_24");
    r.codIncSIND = c("ES1010_25");
    r.observacao = c("ES1010_26");
    return r;
}

QString codigoRubrica(const QString &prefixoEmpresa, const QString &codigo)
{
    return prefixoEmpresa.trimmed() + codigo.trimmed();
}

QStringList faltasS1010(const RubricaS1010 &r)
{
    QStringList f;
    const std::pair<const char *, const QString *> obrigatorios[] = {
        {"iniValid", &r.iniValid},     {"natRubr", &r.natRubr},       {"tpRubr", &r.tpRubr},
        {"codIncCP", &r.codIncCP},     {"codIncIRRF", &r.codIncIRRF}, {"codIncFGTS", &r.codIncFGTS}};
    for (const auto &[nome, valor] : obrigatorios)
        if (valor->trimmed().isEmpty())
            f << QString::fromLatin1(nome);
    return f;
}

void gravaRubricasS1010(ArquivoEvento &arq, const QString &prefixo, const QList<RubricaS1010> &rubricas)
{
    for (const RubricaS1010 &r : rubricas) {
        const QString codRubr = codigoRubrica(prefixo, r.codigo);
        arq.secao(QStringLiteral("ideRubrica"));
        arq.chave(QStringLiteral("codRubr"), codRubr);
        arq.chave(QStringLiteral("ideTabRubr"), codRubr);
        arq.chave(QStringLiteral("iniValid"), r.iniValid);
        if (!r.fimValid.trimmed().isEmpty())
            arq.chave(QStringLiteral("fimValid"), r.fimValid);
        arq.separador();
        arq.secao(QStringLiteral("dadosRubrica"));
        arq.chave(QStringLiteral("dscRubr"), r.descricao);
        arq.chave(QStringLiteral("natRubr"), r.natRubr);
        arq.chave(QStringLiteral("tpRubr"), r.tpRubr);
        arq.chave(QStringLiteral("codIncCP"), r.codIncCP);
        arq.chave(QStringLiteral("codIncIRRF"), r.codIncIRRF);
        arq.chave(QStringLiteral("codIncFGTS"), r.codIncFGTS);
        // Leiaute S-1.3: no union-contribution incidence (codIncSIND) any more.
        if (!r.observacao.trimmed().isEmpty())
            arq.chave(QStringLiteral("observacao"), r.observacao);
    }
}

} // namespace zuzaz
