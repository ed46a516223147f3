-- The termination's identification key (of the FGTS balance's release) and whether the worker's
-- credit instalments still due are collected in the monthly guide rather than from the
-- termination. Previews keep the same columns, so that one entry stores either.

ALTER TABLE KPX_EMP_TRESCISAO ADD BDCHAVEINDENTIFICACAO VARCHAR(49);
ALTER TABLE KPX_EMP_TRESCISAO ADD BDCREDTRABGUIAMENSAL VARCHAR(5) DEFAULT 'FALSE';
ALTER TABLE KPX_EMP_TRESCISAO_PREVIA ADD BDCHAVEINDENTIFICACAO VARCHAR(49);
ALTER TABLE KPX_EMP_TRESCISAO_PREVIA ADD BDCREDTRABGUIAMENSAL VARCHAR(5) DEFAULT 'FALSE';
