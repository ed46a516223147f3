-- The date a salary raise takes effect when it falls inside the notice period projected past the
-- termination (CLT art. 487 § 6): the complement of the projection's month pays what the raise
-- adds to the termination.
ALTER TABLE KPX_EMP_TRESCISAO ADD BDDATAEFEITOHAUM DATE;
