#include "DMDados2.h"

#include "TextosCodigo.h"
#include "data/Dados.h"

namespace zuzaz {

TDados2 *Dados2 = nullptr;

QString TDados2::nomeDoPeriodo(const QString &mesAno)
{
    static const char *const nomes[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho",
                                        "Agosto", "Setembro", "Outubro", "Novembro", "Dezembro", "Décimo  "};
    bool ok = false;
    const int mes = mesAno.left(2).toInt(&ok);
    if (!ok || mesAno.left(2).size() != 2 || mes < 1 || mes > 13)
        return QString();
    return QString::fromUtf8(nomes[mes - 1]);
}

TDados2::TDados2(TDMDados &dados, QObject *parent)
    : DataModule(QStringLiteral("Dados2"), parent)
{
    auto cadeia = [&](const QString &nome, db::Database &banco, const QString &sql, const QString &tabela,
                      const QString &chave) {
        QString ds = nome;
        ds.replace(QLatin1String("_CDS"), QLatin1String("_DS"));
        return namedChain(nome, ds, banco, sql, tabela, chave).cds;
    };
    db::Database &tolv = dados.TOLV;
    // The return occurrences of one send (%2 = the send's CODIGO), with the return texts.
    const QString retorno = QStringLiteral(
        "select r.*, t.DESC_RETORNO, t.DESC_RESUMIDA from %1 r left join TAB_RETORNO t "
        "on t.COD_RETORNO = r.COD_RET where r.%2 = :wid order by r.CODIGO");

    Medicos_CDS = cadeia(QStringLiteral("Medicos_CDS"), tolv, QStringLiteral("select * from MEDICOS"),
                         QStringLiteral("MEDICOS"), QStringLiteral("CODIGO"));
    S2210_CDS = cadeia(QStringLiteral("S2210_CDS"), tolv, QStringLiteral("select * from S_2210 where MATFUN = :wmat"),
                       QStringLiteral("S_2210"), QStringLiteral("CODIGO"));
    S2220_CDS = cadeia(QStringLiteral("S2220_CDS"), tolv, QStringLiteral("select * from S_2220 where MATFUN = :WMAT"),
                       QStringLiteral("S_2220"), QStringLiteral("CODIGO"));
    S2220Exe_CDS = cadeia(QStringLiteral("S2220Exe_CDS"), tolv,
                          QStringLiteral("select * from S_2220EXAMES where ID_S2220 = :wid"),
                          QStringLiteral("S_2220EXAMES"), QStringLiteral("CODIGO"));
    S2230_CDS = cadeia(QStringLiteral("S2230_CDS"), tolv,
                       QStringLiteral("select S_2230.*, FUNCIONARIOS.NOME from S_2230, FUNCIONARIOS "
                                      "where S_2230.MESANO = :wmes and S_2230.MATFUN = FUNCIONARIOS.CODIGO"),
                       QStringLiteral("S_2230"), QStringLiteral("CODIGO"));
    AvisoPrevio_CDS = cadeia(QStringLiteral("AvisoPrevio_CDS"), tolv,
                             QStringLiteral("select * from RESCISAO_AVISO where MATFUN = :wmat"),
                             QStringLiteral("RESCISAO_AVISO"), QStringLiteral("CODIGO"));
    S1299_CDS = cadeia(QStringLiteral("S1299_CDS"), tolv, QStringLiteral("select * from S_1299 order by MESANO"),
                       QStringLiteral("S_1299"), QStringLiteral("CODIGO"));
    S2200_CDS = cadeia(QStringLiteral("S2200_CDS"), tolv, QStringLiteral("select * from S_2200 where MATFUN = :wmat"),
                       QStringLiteral("S_2200"), QStringLiteral("CODIGO"));
    S2200Ret_CDS = cadeia(QStringLiteral("S2200Ret_CDS"), tolv,
                          retorno.arg(QStringLiteral("S_2200RETORNO"), QStringLiteral("ID_S2200")),
                          QStringLiteral("S_2200RETORNO"), QStringLiteral("CODIGO"));
    S1200_CDS = cadeia(QStringLiteral("S1200_CDS"), tolv, QStringLiteral("select * from S_1200 order by DATA_ENVIO"),
                       QStringLiteral("S_1200"), QStringLiteral("CODIGO"));
    S1200Ret_CDS = cadeia(QStringLiteral("S1200Ret_CDS"), tolv,
                          retorno.arg(QStringLiteral("S_1200RETORNO"), QStringLiteral("ID_S1200")),
                          QStringLiteral("S_1200RETORNO"), QStringLiteral("CODIGO"));
    ES1030_CDS = cadeia(QStringLiteral("ES1030_CDS"), tolv, QStringLiteral("select * from ES_1030"),
                        QStringLiteral("ES_1030"), QStringLiteral("CODIGO"));
    CCPDF_CDS = cadeia(QStringLiteral("CCPDF_CDS"), tolv,
                       QStringLiteral("select FOLGERAL.MATFUN, FOLGERAL.EMPRESA, FOLGERAL.MESANO, FOLGERAL.LIQUIDO, "
                                      "FOLGERAL.LIB_WEB, FOLGERAL.IMPRIM, FOLGERAL.INF_PAGTO, FUNCIONARIOS.NOME, "
                                      "FUNCIONARIOS.CCHEQUE_EMAIL, FUNCIONARIOS.EMAIL from FOLGERAL join FUNCIONARIOS on "
                                      "FUNCIONARIOS.CODIGO = FOLGERAL.MATFUN and FUNCIONARIOS.EMP = FOLGERAL.EMPRESA "
                                      "where FUNCIONARIOS.CCHEQUE_EMAIL = 0 and FOLGERAL.MESANO = :wmes "
                                      "and FOLGERAL.EMPRESA = :wemp order by FOLGERAL.MATFUN"),
                       QStringLiteral("FOLGERAL"), QStringLiteral("MATFUN;EMPRESA;MESANO"));
    FuncMP936_CDS = cadeia(QStringLiteral("FuncMP936_CDS"), tolv,
                           QStringLiteral("select * from FUNCIONARIOS_MP936 where MATFUN = :wmat and MESANO = :wmes"),
                           QStringLiteral("FUNCIONARIOS_MP936"), QStringLiteral("CODIGO"));
    FuncWeb_CDS = cadeia(QStringLiteral("FuncWeb_CDS"), dados.CC_Web,
                         QStringLiteral("select * from FUNCIONARIOS where MATFUN = :wmat"),
                         QStringLiteral("FUNCIONARIOS"), QStringLiteral("ID_FUNC"));
    FLCompara_CDS = cadeia(QStringLiteral("FLCompara_CDS"), tolv,
                           QStringLiteral("select * from FLCOMP where MESANO = :wmes"), QStringLiteral("FLCOMP"),
                           QStringLiteral("CODIGO"));
    RDComp_CDS = cadeia(QStringLiteral("RDComp_CDS"), tolv,
                        QStringLiteral("select * from RDCOMP where MATFUN = :wmat and MESANO = :wmes"),
                        QStringLiteral("RDCOMP"), QStringLiteral("CODIGO"));
    Contrato_CDS = cadeia(QStringLiteral("Contrato_CDS"), tolv, QStringLiteral("select * from CONTRATO"),
                          QStringLiteral("CONTRATO"), QStringLiteral("CODIGO"));

    const auto textos = textosDoCodigo;
    const QString aEnviar = QStringLiteral("A Enviar");
    const QString aceito = QStringLiteral("Aceito  ");
    S2200_CDS->persistentField(QStringLiteral("STATUS")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("A Enviar/Devolvido")},
                {QStringLiteral("1"), QStringLiteral("Aceito")},
                {QStringLiteral("2"), QStringLiteral("Excluido")}});
    S1200_CDS->persistentField(QStringLiteral("STATUS")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("A Enviar/Devolvido")},
                {QStringLiteral("1"), QStringLiteral("Aceito")},
                {QStringLiteral("9"), QStringLiteral("Fechado")}});
    S2220_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textos({{QStringLiteral("0"), aEnviar}, {QStringLiteral("1"), aceito}, {QStringLiteral("9"), aEnviar}});
    S2230_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textos({{QStringLiteral("0"), aEnviar}, {QStringLiteral("1"), aceito}});
    S1299_CDS->persistentField(QStringLiteral("SIT_ES")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("Aberto")}, {QStringLiteral("9"), QStringLiteral("Fechado ")}});
    S1299_CDS->persistentField(QStringLiteral("MESANO")).onGetText = [](const Field &f) {
        return nomeDoPeriodo(f.asString());
    };
    CCPDF_CDS->persistentField(QStringLiteral("LIB_WEB")).onGetText =
        textos({{QStringLiteral("0"), QStringLiteral("PDF Gerado   ")},
                {QStringLiteral("1"), QStringLiteral("Email Enviado")},
                {QStringLiteral("2"), QStringLiteral("Email Rejeitado")},
                {QStringLiteral("3"), QStringLiteral("Impresso WEB")}});
    CCPDF_CDS->persistentField(QStringLiteral("IMPRIM")).onGetText =
        textos({{QStringLiteral("S"), QStringLiteral("Sim")}, {QStringLiteral("N"), QStringLiteral("Não")}});
}

} // namespace zuzaz
