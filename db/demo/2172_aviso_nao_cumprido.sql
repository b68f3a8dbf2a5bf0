-- The demo's resignation causes (4 and 9) and its company get the deduction of the
-- notice not worked by the rule every database gets (RESCISOES_AVISO_NAO_CUMPRIDO, db/main
-- 2172): item 509, its termination form field 103 and the right '103' of each cause.
EXECUTE PROCEDURE RESCISOES_AVISO_NAO_CUMPRIDO;
