-- The carrying table is no longer needed.
DROP TABLE KPXF_MVAUT_CPF;
