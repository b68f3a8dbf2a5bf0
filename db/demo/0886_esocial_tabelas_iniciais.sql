-- The demo town hall's eSocial employer registration (S-1000), the eSocial columns of its
-- two tax allocation units (S-1020) and one judicial process (S-1070), so that a clerk can
-- send the initial table events of the eSocial screen.
UPDATE EMPRESA SET ES1000_14 = '2026-01', ES1000_26 = NULL, ES1000_43 = NULL, ES1000_45 = '1',
    ES1000_48 = 'VALE DO RIO CLARO', ES1000_49 = 'BA', ES1000_50 = '2933307', ES1000_51 = 'N', ES1000_52 = '1',
    ES1000_64 = '0'
WHERE CODIGO = 1;

UPDATE TAB_LOTTRIB SET ES1020_09 = '1', ES1020_15 = '2026-01', ES1020_18 = '01', ES1020_19 = '1',
    ES1020_20 = ES1020_10, ES1020_22 = '582', ES1020_23 = '0000', SIT_ES = '0'
WHERE EMPRESA = 1;

INSERT INTO TAB_ES1070 (CODIGO, EMPRESA, ES1070_14, ES1070_15, ES1070_16, ES1070_19, ES1070_20, ES1070_21,
    ES1070_23, ES1070_24, ES1070_25, ES1070_27, ES1070_28, ES1070_29, ES1070_30, SIT_ES)
VALUES (1, 1, '2', '00012345620264010001', '2026-01', '1', '1',
    'Liminar que suspende a contribuição a terceiros', 'BA', '2933307', '0001', '12345678901234', '04',
    '2026-03-15', 'N', 'A Enviar');
