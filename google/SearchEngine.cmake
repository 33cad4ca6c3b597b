quillon_search_engine(quillon_google TGoogle google/GoogleEngine.h)
